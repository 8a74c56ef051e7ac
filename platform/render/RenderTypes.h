#pragma once
// Values and records of the fixed-function render device (RenderDevice.h).
// The numbers are the ones the engine's drawing code and its stored data are
// written against (cull 1/2/3, blend factors, compare functions, pixel
// formats, vertex-format bits): they are kept as numbers so that a state
// set by the engine reads the same in the code, in the recording device and
// in a crash report.

#include <cstdint>

namespace plat {

// Result codes of the device calls.
enum RenderResult : uint32_t {
  kRenderOk = 0,
  kRenderDeviceLost = 0x88760868u,
  kRenderNotAvailable = 0x8876086Au,
  kRenderInvalidCall = 0x8876086Cu,
  kRenderOutOfVideoMemory = 0x8876017Cu,
  kRenderInvalidData = 0x88760B59u,
  kRenderOutOfMemory = 0x8007000Eu,
  kRenderFail = 0x80004005u,
};

// Pixel and depth formats.
enum PixelFormat : uint32_t {
  kFmtUnknown = 0,
  kFmtR8G8B8 = 20,
  kFmtA8R8G8B8 = 21,
  kFmtX8R8G8B8 = 22,
  kFmtR5G6B5 = 23,
  kFmtX1R5G5B5 = 24,
  kFmtA1R5G5B5 = 25,
  kFmtA4R4G4B4 = 26,
  kFmtR3G3B2 = 27,
  kFmtA8 = 28,
  kFmtA8R3G3B2 = 29,
  kFmtX4R4G4B4 = 30,
  kFmtA2B10G10R10 = 31,
  kFmtG16R16 = 34,
  kFmtA8P8 = 40,
  kFmtP8 = 41,
  kFmtL8 = 50,
  kFmtA8L8 = 51,
  kFmtA4L4 = 52,
  kFmtD16Lockable = 70,
  kFmtD32 = 71,
  kFmtD15S1 = 73,
  kFmtD24S8 = 75,
  kFmtD24X8 = 77,
  kFmtD24X4S4 = 79,
  kFmtD16 = 80,
};

// Render states. Float-valued states (fog start and end, the LOD bias of
// the stage states) carry the float's bits (FloatBits).
enum RenderState : uint32_t {
  kRsZEnable = 7,
  kRsFillMode = 8,
  kRsShadeMode = 9,
  kRsZWriteEnable = 14,
  kRsAlphaTestEnable = 15,
  kRsSrcBlend = 19,
  kRsDestBlend = 20,
  kRsCullMode = 22,
  kRsZFunc = 23,
  kRsAlphaRef = 24,
  kRsAlphaFunc = 25,
  kRsDitherEnable = 26,
  kRsAlphaBlendEnable = 27,
  kRsFogEnable = 28,
  kRsSpecularEnable = 29,
  kRsFogColor = 34,
  kRsFogTableMode = 35,
  kRsFogStart = 36,
  kRsFogEnd = 37,
  kRsRangeFogEnable = 48,
  kRsStencilEnable = 52,
  kRsStencilFail = 53,
  kRsStencilZFail = 54,
  kRsStencilPass = 55,
  kRsStencilFunc = 56,
  kRsStencilRef = 57,
  kRsStencilMask = 58,
  kRsStencilWriteMask = 59,
  kRsTextureFactor = 60,
  kRsClipping = 136,
  kRsLighting = 137,
  kRsAmbient = 139,
  kRsFogVertexMode = 140,
  kRsColorVertex = 141,
  kRsLocalViewer = 142,
  kRsNormalizeNormals = 143,
  kRsDiffuseMaterialSource = 145,
  kRsSpecularMaterialSource = 146,
  kRsAmbientMaterialSource = 147,
  kRsEmissiveMaterialSource = 148,
};

enum CullValue : uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
enum FillValue : uint32_t { kFillPoint = 1, kFillWireframe = 2, kFillSolid = 3 };
enum ShadeValue : uint32_t { kShadeFlat = 1, kShadeGouraud = 2 };
enum CmpValue : uint32_t {
  kCmpNever = 1, kCmpLess = 2, kCmpEqual = 3, kCmpLessEqual = 4,
  kCmpGreater = 5, kCmpNotEqual = 6, kCmpGreaterEqual = 7, kCmpAlways = 8,
};
enum BlendValue : uint32_t {
  kBlendZero = 1, kBlendOne = 2, kBlendSrcColor = 3, kBlendInvSrcColor = 4,
  kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6, kBlendDestAlpha = 7,
  kBlendInvDestAlpha = 8, kBlendDestColor = 9, kBlendInvDestColor = 10,
};
enum StencilOpValue : uint32_t {
  kStencilKeep = 1, kStencilZero = 2, kStencilReplace = 3, kStencilIncrSat = 4,
  kStencilDecrSat = 5, kStencilInvert = 6, kStencilIncr = 7, kStencilDecr = 8,
};
enum FogModeValue : uint32_t { kFogNone = 0, kFogExp = 1, kFogExp2 = 2, kFogLinear = 3 };
enum MaterialSourceValue : uint32_t { kMcsMaterial = 0, kMcsColor1 = 1, kMcsColor2 = 2 };

// Texture-stage states.
enum TextureStageState : uint32_t {
  kTssColorOp = 1,
  kTssColorArg1 = 2,
  kTssColorArg2 = 3,
  kTssAlphaOp = 4,
  kTssAlphaArg1 = 5,
  kTssAlphaArg2 = 6,
  kTssAddressU = 13,
  kTssAddressV = 14,
  kTssMagFilter = 16,
  kTssMinFilter = 17,
  kTssMipFilter = 18,
  kTssMipMapLodBias = 19,
};
enum TextureOpValue : uint32_t {
  kTopDisable = 1, kTopSelectArg1 = 2, kTopSelectArg2 = 3, kTopModulate = 4,
  kTopModulate2x = 5, kTopModulate4x = 6, kTopAdd = 7, kTopAddSigned = 8,
  kTopSubtract = 10,
};
// Texture arguments; the modifiers are or-ed onto an argument.
enum TextureArgValue : uint32_t {
  kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2, kTaTFactor = 3, kTaSpecular = 4,
  kTaSelectMask = 0x0F, kTaComplement = 0x10, kTaAlphaReplicate = 0x20,
};
enum TextureAddressValue : uint32_t { kTaddWrap = 1, kTaddMirror = 2, kTaddClamp = 3 };
enum TextureFilterValue : uint32_t { kTexfNone = 0, kTexfPoint = 1, kTexfLinear = 2 };

// Vertex-format bits and the three formats the engine draws with.
enum VertexFormatBits : uint32_t {
  kFvfXyz = 0x002,
  kFvfXyzRhw = 0x004,
  kFvfPositionMask = 0x00E,
  kFvfNormal = 0x010,
  kFvfDiffuse = 0x040,
  kFvfSpecular = 0x080,
  kFvfTex1 = 0x100,
  kFvfScreenVertex = kFvfXyzRhw | kFvfDiffuse | kFvfTex1,           // 0x144, 28 bytes
  kFvfLitVertex = kFvfXyz | kFvfNormal | kFvfTex1,                  // 0x112, 32 bytes
  kFvfColoredVertex = kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex1,  // 0x152, 36 bytes
};

// The byte size of one vertex of a format.
uint32_t VertexSize(uint32_t fvf);

enum PrimitiveType : uint32_t {
  kPrimPointList = 1, kPrimLineList = 2, kPrimLineStrip = 3,
  kPrimTriangleList = 4, kPrimTriangleStrip = 5, kPrimTriangleFan = 6,
};

// Vertices used by `count` primitives of a type.
uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count);

enum TransformKind : uint32_t { kTransformView = 2, kTransformProjection = 3, kTransformWorld = 256 };

enum ClearFlags : uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };

// How a device processes vertices. The GL device does all three the same
// way; which one was asked for (and succeeded) is kept for the crash report.
enum VertexProcessing : uint32_t {
  kVpSoftware = 0x20, kVpHardware = 0x40, kVpMixed = 0x80,
};

enum SwapEffect : uint32_t { kSwapDiscard = 1, kSwapFlip = 2, kSwapCopy = 3 };

struct DisplayMode {
  uint32_t width = 0;        // pixels
  uint32_t height = 0;       // pixels
  uint32_t refreshRate = 0;  // Hz, 0 unknown
  uint32_t format = kFmtUnknown;
};

// The presentation parameters of a device; fields not named are 0.
struct PresentParams {
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  uint32_t backBufferFormat = kFmtUnknown;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = 0;
  uint32_t swapEffect = kSwapDiscard;
  uint32_t deviceWindow = 0;  // the window drawn into (a plat::WindowHandle; 0: none)
  bool windowed = true;
  bool enableAutoDepthStencil = false;
  uint32_t autoDepthStencilFormat = kFmtUnknown;
  uint32_t fullScreenRefreshRate = 0;
  uint32_t presentationInterval = 0;  // 0 default, 1 one vertical blank
};

// The device capabilities the engine reads: the fog kinds.
struct DeviceCaps {
  bool tableFog = true;   // per-pixel fog
  bool wFog = true;       // per-pixel fog on eye distance
  bool zFog = true;       // per-pixel fog on depth
  bool vertexFog = true;  // per-vertex fog
};

struct Viewport {
  uint32_t x = 0, y = 0;           // top-left corner, pixels from the target's top-left
  uint32_t width = 0, height = 0;  // pixels
  float minZ = 0.0f, maxZ = 1.0f;  // depth range
};

// A material record: the colours are r, g, b, a.
struct DeviceMaterial {
  float diffuse[4] = {0, 0, 0, 0};
  float ambient[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float emissive[4] = {0, 0, 0, 0};
  float power = 0.0f;
};

enum LightType : uint32_t { kLightPoint = 1, kLightSpot = 2, kLightDirectional = 3 };

// A light record, in world space.
struct DeviceLight {
  uint32_t type = kLightDirectional;
  float diffuse[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float ambient[4] = {0, 0, 0, 0};
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};
  float range = 0.0f;
  float falloff = 0.0f;
  float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
  float theta = 0.0f, phi = 0.0f;  // spot cone angles, radians
};

// The bits of a float, for float-valued states.
uint32_t FloatBits(float value);
float BitsFloat(uint32_t bits);

// The text of a result code ("D3DERR_DEVICELOST"-style names, or a
// description of an unknown code).
const char* RenderResultText(uint32_t result);

}  // namespace plat
