#pragma once
// Sprite: a picture, either a whole image file (a shared texture it holds a
// reference to) or a rectangle cut out of a given texture, drawn as one
// textured quad. The 2D forms take logical-screen coordinates, scale them by
// the App's logical-to-real scale and add the Graphics viewport origin, so a
// sprite drawn during one half of the split screen lands in that half. Two
// 3D forms draw it as a camera-facing billboard or on any quad in the world.
// The shadowed-text helpers built on Font live here too.

#include "engine/graphics/Vertices.h"
#include "engine/mesh/Material.h"
#include "engine/util/Color.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Font;
class Graphics;
class Texture;

// A sprite's texture rectangle: ua, va (top-left) and ub, vb (bottom-right).
struct SpriteRect {
  float ua, va, ub, vb;
};

class Sprite {
 public:
  // A whole image file, through Graphics::LoadTexture(name, shared). A file
  // that cannot be loaded gives a 0 by 0 sprite that draws untextured.
  Sprite(Graphics* graphics, const char* fileName);
  // A cut-out of `texture` at (x, y), width by height pixels; the texture is
  // not owned. The far texture coordinate is the last texel's position.
  Sprite(Graphics* graphics, Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  virtual ~Sprite();

  // --- 2D forms ---
  void Draw(float x, float y, const Color& color);
  void DrawAt(int32_t x, int32_t y);
  void DrawCentered(float x, float y, const Color& color);
  void DrawCenteredAt(int32_t x, int32_t y, const Color& color);
  // Into a destination rectangle with the caller's texture coordinates; the
  // sprite's own vertices stay as they are.
  void DrawStretched(float x, float y, float w, float h, float ua, float va, float ub, float vb,
                     const Color& color);
  // DrawStretched with the sprite's own texture coordinates.
  void DrawPart(float x, float y, float w, float h, const Color& color);
  // Centred on (x, y), scaled, turned clockwise on the screen by `angle`
  // degrees. Leaves the translucent flag as it is.
  void DrawRotated(float x, float y, float angle, float scale, const Color& color);
  void DrawRotatedAt(int32_t x, int32_t y, float angle, float scale, const Color& color);
  void DrawRotatedColor(float x, float y, float angle, float scale, const Color& color);
  SpriteRect GetRect() const;

  // --- 3D forms (world units; world transform := identity) ---
  // Faces the camera last given to Graphics::SetCamera; nothing without one.
  // A given material takes the sprite's texture (and keeps it).
  void DrawBillboard(const Vec3& position, float scale, Material* material);
  // The four points in strip order (top-left, top-right, bottom-left,
  // bottom-right) with the given normal on each.
  void DrawQuad3D(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                  const Vec3& normal, Material* material);

  Texture* GetTexture() const { return mMaterial.mTexture; }
  const ScreenVertex* Vertices() const { return mVertices; }

 private:
  void DrawQuadStrip3D(const LitVertex corners[4], Material* material);
  void Place(float x0, float y0, float x1, float y1);
  void SetColor(const Color& color);
  void Submit(const ScreenVertex* vertices);

 public:
  Graphics* mGraphics;        // not owned
  Material mMaterial;         // white diffuse; its texture is the sprite's
  ScreenVertex mVertices[4];  // strip order: top-left, top-right, bottom-left, bottom-right
  int32_t mWidth = 0;         // pixels of the source picture
  int32_t mHeight = 0;
  bool mOwnsTexture = false;  // made from a file: releases its texture
  bool mZTest = false;        // handed to Graphics::Begin2D
};

// Text with a shadow: the shadow at (x + dx, y + dy) first, then the text.
void DrawShadowText(Font* font, int32_t x, int32_t y, const char* text, int32_t dx, int32_t dy,
                    const Color& color, const Color& shadowColor);
// Centred on x (half the text width, whole pixels).
void DrawShadowTextCentered(Font* font, int32_t x, int32_t y, const char* text, int32_t dx,
                            int32_t dy, const Color& color, const Color& shadowColor);
// Ending at x.
void DrawShadowTextRight(Font* font, int32_t x, int32_t y, const char* text, int32_t dx,
                         int32_t dy, const Color& color, const Color& shadowColor);
