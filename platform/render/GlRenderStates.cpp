// The GL device's render and stage states: kept as set, and sent to GL
// before a draw (only where they differ from the last draw's).

#include "platform/render/GlRenderDevice.h"

#include <algorithm>
#include <cstring>

namespace plat::gl {
namespace {

// Turns the device's numbered states into fixed-function OpenGL calls. The setters write only to
// mRs and mTss, so a change makes no GL call by itself; for a draw, ApplyStates sends the render
// states and the material, and ApplyTexture the bind, combiner and sampler parameters of stage 0,
// with the small functions at the top translating the values. SetDefaults fills the arrays and
// marks what GL holds as unknown, while InitGl sets the GL state that the Apply methods rely on,
// so both must have run before a draw.
GLenum GlCompare(uint32_t v) {
  switch (v) {
    case kCmpNever: return GL_NEVER;
    case kCmpLess: return GL_LESS;
    case kCmpEqual: return GL_EQUAL;
    case kCmpLessEqual: return GL_LEQUAL;
    case kCmpGreater: return GL_GREATER;
    case kCmpNotEqual: return GL_NOTEQUAL;
    case kCmpGreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum GlBlend(uint32_t v) {
  switch (v) {
    case kBlendZero: return GL_ZERO;
    case kBlendOne: return GL_ONE;
    case kBlendSrcColor: return GL_SRC_COLOR;
    case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return GL_DST_ALPHA;
    case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return GL_DST_COLOR;
    case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

// The names cross over: GL_INCR is the saturating form and GL_INCR_WRAP the wrapping one. With 8
// stencil bits, 255 stays 255 under kStencilIncrSat and becomes 0 under kStencilIncr.
GLenum GlStencilOp(uint32_t v) {
  switch (v) {
    case kStencilZero: return GL_ZERO;
    case kStencilReplace: return GL_REPLACE;
    case kStencilIncrSat: return GL_INCR;
    case kStencilDecrSat: return GL_DECR;
    case kStencilInvert: return GL_INVERT;
    case kStencilIncr: return GL_INCR_WRAP;
    case kStencilDecr: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

// Clamping uses the edge form, so linear filtering at the border repeats the edge texels and does
// not mix in GL's border colour.
GLenum GlWrap(uint32_t v) {
  switch (v) {
    case kTaddMirror: return GL_MIRRORED_REPEAT;
    case kTaddClamp: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

}  // namespace

// Reorders as well as scales: alpha is the top byte of argb but the last float. 0x80FF4000 gives
// about 1.0, 0.251, 0.0, 0.502.
void ArgbToFloats(uint32_t argb, float out[4]) {
  out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
  out[3] = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
}

void SetEnabled(GLenum cap, bool on) {
  if (on) glEnable(cap); else glDisable(cap);
}

// An index outside the array is ignored, and GetRenderState answers 0 for it, so neither call
// reaches past mRs.
void GlRenderDevice::SetRenderState(RenderState state, uint32_t value) {
  if (state < kStateCount) mRs[state] = value;
}

uint32_t GlRenderDevice::GetRenderState(RenderState state) const {
  return state < kStateCount ? mRs[state] : 0;
}

// Two stages are stored and can be read back, but ApplyTexture and ApplyCombiner read only stage
// 0.
void GlRenderDevice::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
  if (stage < 2 && state < kStageStateCount) mTss[stage][state] = value;
}

uint32_t GlRenderDevice::GetTextureStageState(uint32_t stage, TextureStageState state) const {
  return (stage < 2 && state < kStageStateCount) ? mTss[stage][state] : 0;
}

// Touches members only and makes no GL call, so it can run before the back buffer exists; mParams
// must be set, as the viewport takes its size. States not named below stay 0, which leaves
// blending, alpha test, stencil and fog off.
void GlRenderDevice::SetDefaults() {
  mRs.fill(0);
  for (auto& stage : mTss) stage.fill(0);
  mRs[kRsZEnable] = 1;
  mRs[kRsFillMode] = kFillSolid;
  mRs[kRsShadeMode] = kShadeGouraud;
  mRs[kRsZWriteEnable] = 1;
  mRs[kRsSrcBlend] = kBlendOne;
  mRs[kRsDestBlend] = kBlendZero;
  mRs[kRsCullMode] = kCullCcw;
  mRs[kRsZFunc] = kCmpLessEqual;
  mRs[kRsAlphaFunc] = kCmpAlways;
  // Float states travel as their bit pattern in a uint32_t: 1.0f is stored as 0x3F800000, and
  // ApplyStates turns it back with BitsFloat. A plain integer 1 here would be read as a tiny
  // fraction.
  mRs[kRsFogStart] = FloatBits(0.0f);
  mRs[kRsFogEnd] = FloatBits(1.0f);
  mRs[kRsStencilFail] = kStencilKeep;
  mRs[kRsStencilZFail] = kStencilKeep;
  mRs[kRsStencilPass] = kStencilKeep;
  mRs[kRsStencilFunc] = kCmpAlways;
  mRs[kRsStencilMask] = 0xFFFFFFFFu;
  mRs[kRsStencilWriteMask] = 0xFFFFFFFFu;
  mRs[kRsTextureFactor] = 0xFFFFFFFFu;
  mRs[kRsClipping] = 1;
  mRs[kRsLighting] = 1;
  mRs[kRsColorVertex] = 1;
  mRs[kRsLocalViewer] = 1;
  mRs[kRsDiffuseMaterialSource] = kMcsColor1;
  mRs[kRsSpecularMaterialSource] = kMcsColor2;
  mRs[kRsAmbientMaterialSource] = kMcsMaterial;
  mRs[kRsEmissiveMaterialSource] = kMcsMaterial;
  for (auto& stage : mTss) {
    stage[kTssColorOp] = kTopDisable;
    stage[kTssColorArg1] = kTaTexture;
    stage[kTssColorArg2] = kTaCurrent;
    stage[kTssAlphaOp] = kTopDisable;
    stage[kTssAlphaArg1] = kTaTexture;
    stage[kTssAlphaArg2] = kTaCurrent;
    stage[kTssAddressU] = kTaddWrap;
    stage[kTssAddressV] = kTaddWrap;
    stage[kTssMagFilter] = kTexfPoint;
    stage[kTssMinFilter] = kTexfPoint;
    stage[kTssMipFilter] = kTexfNone;
    stage[kTssMipMapLodBias] = FloatBits(0.0f);
  }
  // Stage 0 differs from stage 1, which stays disabled. With the arguments above, colour is
  // texture times diffuse, and alpha is the texture's alone; an untextured draw samples white, so
  // it shows the diffuse colour with alpha 1.
  mTss[0][kTssColorOp] = kTopModulate;
  mTss[0][kTssAlphaOp] = kTopSelectArg1;
  Identity(mWorld);
  Identity(mView);
  Identity(mProjection);
  mViewport = Viewport{0, 0, mParams.backBufferWidth, mParams.backBufferHeight, 0.0f, 1.0f};
  mMaterial = DeviceMaterial{};
  for (auto& light : mLights) light = DeviceLight{};
  mLightOn.fill(false);
  mBind->texture = nullptr;
  mBind->stream = nullptr;
  mBind->indices = nullptr;
  mFvf = 0;
  // Everything remembered about GL's state is dropped here, so that the next draw sends it again
  // and does not trust values from before the defaults.
  mMatricesDirty = true;
  mLightsDirty = true;
  mDrawing2D = false;
  mBoundTexture = ~0u;
  mAppliedValid = false;
  mCombinerValid = false;
}

// Needs the context current and mFramebuffer made. It can run again: the white texture is created
// only while mWhite is 0.
void GlRenderDevice::InitGl() {
  mGl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glEnable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);
  // Keeps the specular colour apart until after texturing, so a dark texture does not dim the
  // highlights.
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glDisable(GL_NORMALIZE);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (mWhite == 0) {
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    const uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  // The combiner settings sent by ApplyCombiner take effect only in this mode.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  // GL starts light 0 with white diffuse and specular but the others with black; zeroing them
  // makes all eight start alike.
  for (uint32_t i = 0; i < kLightCount; ++i) {
    const float zero[4] = {0, 0, 0, 0};
    glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, zero);
    glLightfv(GL_LIGHT0 + i, GL_SPECULAR, zero);
    glLightfv(GL_LIGHT0 + i, GL_AMBIENT, zero);
    glDisable(GL_LIGHT0 + i);
  }
  // The bind above went round ApplyTexture, so its record of the bound texture no longer holds.
  mBoundTexture = ~0u;
}

// Maps one half of stage 0 to a GL combine mode, two sources and a scale. For kTopModulate2x with
// a texel of 0.5 and a diffuse of 0.8, GL computes 0.5 * 0.8 * 2 = 0.8. An operation without a
// case is treated as a plain modulate.
void GlRenderDevice::ApplyCombiner(bool alpha) {
  const uint32_t op = mTss[0][alpha ? kTssAlphaOp : kTssColorOp];
  uint32_t arg1 = mTss[0][alpha ? kTssAlphaArg1 : kTssColorArg1];
  uint32_t arg2 = mTss[0][alpha ? kTssAlphaArg2 : kTssColorArg2];
  GLenum mode = GL_MODULATE;
  // Sent on every call, also when it is 1, because GL keeps the last scale and a doubling would
  // otherwise carry over to the next operation.
  float scale = 1.0f;
  switch (op) {
    case kTopDisable: mode = GL_REPLACE; arg1 = kTaDiffuse; break;
    case kTopSelectArg1: mode = GL_REPLACE; break;
    // GL_REPLACE reads only source 0, so the second argument is moved there.
    case kTopSelectArg2: mode = GL_REPLACE; arg1 = arg2; break;
    case kTopModulate2x: scale = 2.0f; break;
    case kTopModulate4x: scale = 4.0f; break;
    case kTopAdd: mode = GL_ADD; break;
    case kTopAddSigned: mode = GL_ADD_SIGNED; break;
    // GL computes source 0 minus source 1, so the order of the arguments matters here, unlike in
    // the sums and products.
    case kTopSubtract: mode = GL_SUBTRACT; break;
    default: break;
  }
  auto source = [](uint32_t arg) -> GLenum {
    switch (arg & kTaSelectMask) {
      case kTaTexture: return GL_TEXTURE;
      case kTaTFactor: return GL_CONSTANT;
      default: return GL_PRIMARY_COLOR;  // diffuse; "current" on stage 0 is the diffuse
    }
  };
  auto operand = [alpha](uint32_t arg) -> GLenum {
    const bool complement = (arg & kTaComplement) != 0;
    // GL accepts only the alpha operands in the alpha half, so that half never returns a colour
    // one. In the colour half, kTaAlphaReplicate spreads the argument's alpha over red, green and
    // blue.
    if (alpha || (arg & kTaAlphaReplicate)) return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
  };
  if (alpha) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, mode);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, source(arg1));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, operand(arg1));
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, source(arg2));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, operand(arg2));
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, scale);
  } else {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, mode);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, source(arg1));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, operand(arg1));
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, source(arg2));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, operand(arg2));
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, scale);
  }
}

// The bind has to come first, since glTexParameter changes whichever texture is bound. An empty
// stage returns before the sampler part, so the white texture keeps the parameters InitGl gave it.
void GlRenderDevice::ApplyTexture() {
  GlTexture* t = mBind->texture;
  const GLuint id = t ? t->Id() : mWhite;
  if (id != mBoundTexture) {
    glBindTexture(GL_TEXTURE_2D, id);
    mBoundTexture = id;
  }
  if (!mCombinerValid || mTss[0] != mAppliedStage) {
    float factor[4];
    ArgbToFloats(mRs[kRsTextureFactor], factor);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    ApplyCombiner(false);
    ApplyCombiner(true);
    mAppliedStage = mTss[0];
    mCombinerValid = true;
  }
  if (!t) return;
  const uint32_t* s = mTss[0].data();
  const uint32_t u = s[kTssAddressU], v = s[kTssAddressV];
  // Sampler parameters live in the GL texture object, so the last values sent are kept per
  // texture; switching between two textures then resends nothing if the stage is unchanged.
  if (t->mAppliedU != u) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlWrap(u)));
    t->mAppliedU = u;
  }
  if (t->mAppliedV != v) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlWrap(v)));
    t->mAppliedV = v;
  }
  const uint32_t mag = s[kTssMagFilter];
  if (t->mAppliedMag != mag) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag == kTexfPoint ? GL_NEAREST : GL_LINEAR);
    t->mAppliedMag = mag;
  }
  // A mip filter only on textures that have their levels; otherwise GL
  // would find the texture incomplete.
  const uint32_t min = s[kTssMinFilter];
  // The filter recorded below is the one really used, after this choice. Linear min with point mip
  // gives GL_LINEAR_MIPMAP_NEAREST on a texture with four levels, but GL_LINEAR on one with a
  // single level.
  const uint32_t mip = t->Levels() > 1 ? s[kTssMipFilter] : kTexfNone;
  if (t->mAppliedMin != min || t->mAppliedMip != mip) {
    GLint filter;
    const bool point = min == kTexfPoint;
    if (mip == kTexfNone) {
      filter = point ? GL_NEAREST : GL_LINEAR;
    } else if (mip == kTexfPoint) {
      filter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    } else {
      filter = point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    t->mAppliedMin = min;
    t->mAppliedMip = mip;
  }
  // A new texture's recorded bias of 0 matches GL's own default, so a bias of 0 needs no call.
  const float bias = BitsFloat(s[kTssMipMapLodBias]);
  if (t->mAppliedBias != bias) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, bias);
    t->mAppliedBias = bias;
  }
}

// Sends its states without comparing them to earlier ones, so skipping needless work is up to the
// caller. The flags describe the vertices of the draw: they switch off fog, lighting or vertex
// colours that those vertices cannot use.
void GlRenderDevice::ApplyStates(bool pretransformed, bool hasDiffuse, bool hasNormal) {
  const uint32_t* rs = mRs.data();
  SetEnabled(GL_DEPTH_TEST, rs[kRsZEnable] != 0);
  glDepthFunc(GlCompare(rs[kRsZFunc]));
  // GL writes no depth while the depth test is off, whatever this mask says. The mask also applies
  // to glClear, as glStencilMask does below.
  glDepthMask(rs[kRsZWriteEnable] ? GL_TRUE : GL_FALSE);
  SetEnabled(GL_ALPHA_TEST, rs[kRsAlphaTestEnable] != 0);
  glAlphaFunc(GlCompare(rs[kRsAlphaFunc]), static_cast<float>(rs[kRsAlphaRef] & 0xFF) / 255.0f);
  SetEnabled(GL_BLEND, rs[kRsAlphaBlendEnable] != 0);
  glBlendFunc(GlBlend(rs[kRsSrcBlend]), GlBlend(rs[kRsDestBlend]));
  const uint32_t cull = rs[kRsCullMode];
  SetEnabled(GL_CULL_FACE, cull == kCullCw || cull == kCullCcw);
  // Front faces are clockwise: culling counter-clockwise culls the back.
  glCullFace(cull == kCullCw ? GL_FRONT : GL_BACK);
  glShadeModel(rs[kRsShadeMode] == kShadeFlat ? GL_FLAT : GL_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, rs[kRsFillMode] == kFillWireframe ? GL_LINE
                                   : rs[kRsFillMode] == kFillPoint   ? GL_POINT
                                                                     : GL_FILL);
  SetEnabled(GL_DITHER, rs[kRsDitherEnable] != 0);
  SetEnabled(GL_STENCIL_TEST, rs[kRsStencilEnable] != 0);
  // The stencil has 8 bits, so reference and masks are cut to their low byte: the default mask
  // 0xFFFFFFFF becomes 0xFF.
  glStencilFunc(GlCompare(rs[kRsStencilFunc]), static_cast<GLint>(rs[kRsStencilRef] & 0xFF),
                rs[kRsStencilMask] & 0xFF);
  glStencilOp(GlStencilOp(rs[kRsStencilFail]), GlStencilOp(rs[kRsStencilZFail]),
              GlStencilOp(rs[kRsStencilPass]));
  glStencilMask(rs[kRsStencilWriteMask] & 0xFF);

  // Fog: linear (or exponential) on the eye distance; per pixel for the
  // table mode, per vertex otherwise. Never on pre-transformed vertices.
  const uint32_t fogMode = rs[kRsFogTableMode] != kFogNone ? rs[kRsFogTableMode] : rs[kRsFogVertexMode];
  // The table mode wins when both modes are set. Enabling fog with both at kFogNone leaves it off.
  const bool fog = rs[kRsFogEnable] && fogMode != kFogNone && !pretransformed;
  SetEnabled(GL_FOG, fog);
  if (fog) {
    glFogi(GL_FOG_MODE, fogMode == kFogExp ? GL_EXP : fogMode == kFogExp2 ? GL_EXP2 : GL_LINEAR);
    glFogf(GL_FOG_START, BitsFloat(rs[kRsFogStart]));
    glFogf(GL_FOG_END, BitsFloat(rs[kRsFogEnd]));
    float c[4];
    ArgbToFloats(rs[kRsFogColor], c);
    glFogfv(GL_FOG_COLOR, c);
    glHint(GL_FOG_HINT, rs[kRsFogTableMode] != kFogNone ? GL_NICEST : GL_FASTEST);
  }

  // Lighting needs normals; without lighting the vertex colour (or white)
  // is used as it is.
  const bool lighting = rs[kRsLighting] && hasNormal && !pretransformed;
  SetEnabled(GL_LIGHTING, lighting);
  if (lighting) {
    float ambient[4];
    ArgbToFloats(rs[kRsAmbient], ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[kRsLocalViewer] ? GL_TRUE : GL_FALSE);
    SetEnabled(GL_NORMALIZE, rs[kRsNormalizeNormals] != 0);
    const DeviceMaterial& m = mMaterial;
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emissive);
    // Specular only when enabled and with a positive power (a power of 0
    // would light every face fully); GL takes powers up to 128.
    const float zero[4] = {0, 0, 0, 0};
    const bool specular = rs[kRsSpecularEnable] && m.power > 0.0f;
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular ? m.specular : zero);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    // Vertex colours stand in for material colours only if the state allows it and the vertices
    // carry a diffuse colour. With the default sources, diffuse follows the vertex and ambient the
    // material, so GL_DIFFUSE alone is tracked.
    const bool colorVertex = rs[kRsColorVertex] && hasDiffuse;
    const bool diffuseFromVertex = colorVertex && rs[kRsDiffuseMaterialSource] == kMcsColor1;
    const bool ambientFromVertex = colorVertex && rs[kRsAmbientMaterialSource] == kMcsColor1;
    if (diffuseFromVertex || ambientFromVertex) {
      // Chosen before glEnable, because enabling copies the current colour at once into whichever
      // property is tracked at that moment.
      glColorMaterial(GL_FRONT_AND_BACK, diffuseFromVertex && ambientFromVertex ? GL_AMBIENT_AND_DIFFUSE
                                         : diffuseFromVertex                    ? GL_DIFFUSE
                                                                                : GL_AMBIENT);
      glEnable(GL_COLOR_MATERIAL);
    } else {
      glDisable(GL_COLOR_MATERIAL);
    }
  } else {
    glDisable(GL_COLOR_MATERIAL);
  }
}

}  // namespace plat::gl
