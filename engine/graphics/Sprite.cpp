/*
 * Draws a texture, or a rectangle of it, as a two-triangle strip on the screen or in the world.
 * The constructors set the texture coordinates in mVertices; Draw and DrawRotated rewrite only
 * positions and colours there, so GetRect can still read the rectangle back. The 2D forms turn
 * logical positions into pixels, add the viewport origin and end in Submit, while the 3D forms end
 * in DrawQuadStrip3D. Both of these set the render mode before the material and the draw. The text
 * helpers at the end work on a Font and need no sprite.
 */
#include "engine/graphics/Sprite.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/util/AngleMath.h"

#include <cmath>

namespace {

void InitVertices(ScreenVertex v[4]) {
  for (int i = 0; i < 4; ++i) v[i] = ScreenVertex{0, 0, 1.0f, 1.0f, 0xFFFFFFFFu, 0, 0};
}

// Strip order is top-left, top-right, bottom-left, bottom-right; Place and GetRect rely on the
// same order.
void SetUv(ScreenVertex v[4], float ua, float va, float ub, float vb) {
  v[0].u = ua; v[0].v = va;
  v[1].u = ub; v[1].v = va;
  v[2].u = ua; v[2].v = vb;
  v[3].u = ub; v[3].v = vb;
}

}  // namespace

Sprite::Sprite(Graphics* graphics, const char* fileName) : mGraphics(graphics) {
  mMaterial.mDiffuse = Color(1, 1, 1, 1);
  InitVertices(mVertices);
  SetUv(mVertices, 0, 0, 1, 1);
  Texture* t = graphics->LoadTexture(fileName, true);
  mMaterial.mTexture = t;
  mWidth = t->mWidth;
  mHeight = t->mHeight;
  // The destructor releases the texture only when this is set; a texture passed to the other
  // constructor stays with its caller.
  mOwnsTexture = true;
}

Sprite::Sprite(Graphics* graphics, Texture* texture, int32_t x, int32_t y, int32_t width,
               int32_t height)
    : mGraphics(graphics), mWidth(width), mHeight(height) {
  mMaterial.mDiffuse = Color(1, 1, 1, 1);
  mMaterial.mTexture = texture;
  InitVertices(mVertices);
  // A missing texture or a zero size falls back to 1, which keeps the divisions below defined.
  const float tw = texture && texture->mWidth > 0 ? static_cast<float>(texture->mWidth) : 1.0f;
  const float th = texture && texture->mHeight > 0 ? static_cast<float>(texture->mHeight) : 1.0f;
  // The far edge is the last texel inside the rectangle, not the one after it: x 32 and width 32
  // on a 128-wide texture give u from 32/128 = 0.25 to 63/128 = 0.492.
  SetUv(mVertices, static_cast<float>(x) / tw, static_cast<float>(y) / th,
        static_cast<float>(x + width - 1) / tw, static_cast<float>(y + height - 1) / th);
}

Sprite::~Sprite() {
  if (mOwnsTexture && mMaterial.mTexture) mMaterial.mTexture->Release();
}

// ---------------------------------------------------------------------------
// 2D forms

// Logical rectangle -> device pixels of the sprite's own vertices.
void Sprite::Place(float x0, float y0, float x1, float y1) {
  // The viewport origin is already in pixels, so it is added after scaling: x0 = 100 at scale 1.5
  // in a viewport starting at 400 lands on 550.
  const float sx = mGraphics->ScaleX(), sy = mGraphics->ScaleY();
  const float ox = static_cast<float>(mGraphics->mViewportX);
  const float oy = static_cast<float>(mGraphics->mViewportY);
  mVertices[0].x = x0 * sx + ox; mVertices[0].y = y0 * sy + oy;
  mVertices[1].x = x1 * sx + ox; mVertices[1].y = y0 * sy + oy;
  mVertices[2].x = x0 * sx + ox; mVertices[2].y = y1 * sy + oy;
  mVertices[3].x = x1 * sx + ox; mVertices[3].y = y1 * sy + oy;
}

void Sprite::SetColor(const Color& color) {
  const uint32_t argb = color.ToArgb();
  for (ScreenVertex& v : mVertices) v.color = argb;
}

void Sprite::Submit(const ScreenVertex* vertices) {
  // Begin2D comes first because DrawUP uses the current mode's vertex format, which has to match
  // ScreenVertex.
  mGraphics->Begin2D(mZTest);
  mGraphics->ApplyMaterial(&mMaterial);
  mGraphics->DrawUP(plat::kPrimTriangleStrip, 2, vertices, sizeof(ScreenVertex));
}

void Sprite::Draw(float x, float y, const Color& color) {
  Place(x, y, x + static_cast<float>(mWidth), y + static_cast<float>(mHeight));
  SetColor(color);
  // Set before Submit, where ApplyMaterial is given the material; any alpha other than exactly 1
  // counts as translucent.
  mMaterial.mTranslucent = color.a != 1.0f;
  Submit(mVertices);
}

void Sprite::DrawAt(int32_t x, int32_t y) {
  Draw(static_cast<float>(x), static_cast<float>(y), Color(1, 1, 1, 1));
}

void Sprite::DrawCentered(float x, float y, const Color& color) {
  // The half size is an integer division, so a 33-wide sprite moves left by 16 and whole positions
  // stay whole.
  Draw(x - static_cast<float>(mWidth / 2), y - static_cast<float>(mHeight / 2), color);
}

void Sprite::DrawCenteredAt(int32_t x, int32_t y, const Color& color) {
  DrawCentered(static_cast<float>(x), static_cast<float>(y), color);
}

// Works on its own vertex array, leaving mVertices and therefore the rectangle GetRect returns
// untouched. The texture coordinates come from the caller, so they may cover another part of the
// texture than the sprite's own.
void Sprite::DrawStretched(float x, float y, float w, float h, float ua, float va, float ub,
                           float vb, const Color& color) {
  const float sx = mGraphics->ScaleX(), sy = mGraphics->ScaleY();
  const float ox = static_cast<float>(mGraphics->mViewportX);
  const float oy = static_cast<float>(mGraphics->mViewportY);
  const uint32_t argb = color.ToArgb();
  const float x0 = x * sx + ox, x1 = (x + w) * sx + ox, y0 = y * sy + oy, y1 = (y + h) * sy + oy;
  const ScreenVertex v[4] = {{x0, y0, 1, 1, argb, ua, va}, {x1, y0, 1, 1, argb, ub, va},
                             {x0, y1, 1, 1, argb, ua, vb}, {x1, y1, 1, 1, argb, ub, vb}};
  mMaterial.mTranslucent = color.a != 1.0f;
  Submit(v);
}

void Sprite::DrawPart(float x, float y, float w, float h, const Color& color) {
  const SpriteRect r = GetRect();
  DrawStretched(x, y, w, h, r.ua, r.va, r.ub, r.vb, color);
}

// Turns the corners about the centre in pixel space, after the axis scales are applied, so unequal
// scales do not skew the turned shape. Each corner is reduced to a distance and a heading, and is
// put back at the heading less the angle.
void Sprite::DrawRotated(float x, float y, float angle, float scale, const Color& color) {
  const float sx = mGraphics->ScaleX(), sy = mGraphics->ScaleY();
  const float ox = static_cast<float>(mGraphics->mViewportX);
  const float oy = static_cast<float>(mGraphics->mViewportY);
  const float hw = static_cast<float>(mWidth / 2), hh = static_cast<float>(mHeight / 2);
  const float left = (x - hw) * sx + ox, right = (x + hw) * sx + ox;
  const float top = (y - hh) * sy + oy, bottom = (y + hh) * sy + oy;
  const float cx = x * sx + ox, cy = y * sy + oy;
  // The sine term mirrors x, so the corners are laid out mirrored
  // (top-right, top-left, bottom-right, bottom-left) and come out in the
  // strip order, turned clockwise by the angle.
  const float corners[4][2] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
  const AngleMath& math = AngleMath::Global();
  const float toRadians = math.mPi / 180.0f;
  for (int i = 0; i < 4; ++i) {
    const float qx = corners[i][0], qy = corners[i][1];
    // Only the distance takes the scale: a 64 by 64 sprite at screen scale 1 has corners 45.3
    // pixels from the centre, or 90.5 with scale 2.
    const float d = std::sqrt((cx - qx) * (cx - qx) + (cy - qy) * (cy - qy)) * scale;
    const float h = math.HeadingDegrees(qx, qy, cx, cy);
    mVertices[i].x = cx + d * std::sin((h - angle) * toRadians);
    mVertices[i].y = cy + d * std::cos((h - angle) * toRadians);
  }
  SetColor(color);
  Submit(mVertices);
}

void Sprite::DrawRotatedAt(int32_t x, int32_t y, float angle, float scale, const Color& color) {
  DrawRotated(static_cast<float>(x), static_cast<float>(y), angle, scale, color);
}

void Sprite::DrawRotatedColor(float x, float y, float angle, float scale, const Color& color) {
  DrawRotated(x, y, angle, scale, color);
}

// Vertices 0 and 3 are opposite corners, so together they hold all four limits.
SpriteRect Sprite::GetRect() const {
  return SpriteRect{mVertices[0].u, mVertices[0].v, mVertices[3].u, mVertices[3].v};
}

// ---------------------------------------------------------------------------
// 3D forms

// The four corners as a strip in world space, in the given material (which
// takes the sprite's texture) or the sprite's own.
void Sprite::DrawQuadStrip3D(const LitVertex corners[4], Material* material) {
  Material* m = &mMaterial;
  if (material) {
    // The caller's material keeps this texture after the call.
    material->mTexture = mMaterial.mTexture;
    m = material;
  }
  mGraphics->Begin3D();
  // The corners are already in world space, so no world matrix is given; one left from an earlier
  // mesh would move them.
  mGraphics->SetWorldMatrix(nullptr);
  mGraphics->ApplyMaterial(m);
  mGraphics->DrawUP(plat::kPrimTriangleStrip, 2, corners, sizeof(LitVertex));
}

// Spans the quad along the camera's right and up vectors so that it faces the view; without a
// camera nothing is drawn. The size is in texture pixels times scale: width 64 at 0.5 gives hw =
// 16, a quad 32 world units wide.
void Sprite::DrawBillboard(const Vec3& position, float scale, Material* material) {
  const Camera* camera = mGraphics->mCamera;
  if (!camera) return;
  const float hw = static_cast<float>(mWidth) * scale / 2.0f;
  const float hh = static_cast<float>(mHeight) * scale / 2.0f;
  const Vec3& r = camera->mRight;
  const Vec3& u = camera->mUp;
  auto corner = [&](float a, float b, float tu, float tv) {
    return LitVertex{position.x + a * hw * r.x + b * hh * u.x,
                     position.y + a * hw * r.y + b * hh * u.y,
                     position.z + a * hw * r.z + b * hh * u.z, 1.0f, 1.0f, -1.0f, tu, tv};
  };
  // Order is bottom-right, bottom-left, top-right, top-left. The coordinates span the whole
  // texture, not the rectangle from GetRect.
  const LitVertex v[4] = {corner(1, -1, 1, 1), corner(-1, -1, 0, 1), corner(1, 1, 1, 0),
                          corner(-1, 1, 0, 0)};
  DrawQuadStrip3D(v, material);
}

void Sprite::DrawQuad3D(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                        const Vec3& normal, Material* material) {
  // The points must come in strip order, p0 to p3 taking the rectangle's top-left, top-right,
  // bottom-left and bottom-right.
  const SpriteRect t = GetRect();
  const LitVertex v[4] = {{p0.x, p0.y, p0.z, normal.x, normal.y, normal.z, t.ua, t.va},
                          {p1.x, p1.y, p1.z, normal.x, normal.y, normal.z, t.ub, t.va},
                          {p2.x, p2.y, p2.z, normal.x, normal.y, normal.z, t.ua, t.vb},
                          {p3.x, p3.y, p3.z, normal.x, normal.y, normal.z, t.ub, t.vb}};
  DrawQuadStrip3D(v, material);
}

// ---------------------------------------------------------------------------
// Shadowed text

void DrawShadowText(Font* font, int32_t x, int32_t y, const char* text, int32_t dx, int32_t dy,
                    const Color& color, const Color& shadowColor) {
  if (!font) return;
  // The shadow goes first so that the text covers it where they overlap.
  font->Draw(text, x + dx, y + dy, shadowColor);
  font->Draw(text, x, y, color);
}

void DrawShadowTextCentered(Font* font, int32_t x, int32_t y, const char* text, int32_t dx,
                            int32_t dy, const Color& color, const Color& shadowColor) {
  if (!font) return;
  // Only the text width counts, not the shadow offset: a 101-wide text centred on 320 starts at
  // 320 - 50 = 270.
  DrawShadowText(font, x - font->GetWidth(text) / 2, y, text, dx, dy, color, shadowColor);
}

void DrawShadowTextRight(Font* font, int32_t x, int32_t y, const char* text, int32_t dx,
                         int32_t dy, const Color& color, const Color& shadowColor) {
  // Checked here as well because GetWidth is called before DrawShadowText makes its own check.
  if (!font) return;
  // The text ends at x, and a positive dx lets the shadow reach past it.
  DrawShadowText(font, x - font->GetWidth(text), y, text, dx, dy, color, shadowColor);
}
