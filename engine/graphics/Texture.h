#pragma once
// Texture: one image file on the device, shared by file name through
// Graphics::LoadTexture and reference-counted. The image is found by a
// fixed folder search (the command-line folder, "textures\", then the name
// as given) and may come with hand-made mip levels, one file per level
// ("%s%s-mip%d.%s": folder, stem, level, extension). A texture that cannot
// be loaded is reported in a "TEXTURE LOAD FAILED!" box and stays empty
// (no device image, no name, size 0 by 0); everything that draws with it
// then draws untextured.
//
// Graphics keeps every texture it created in its list; Release deletes a
// texture once its count reaches zero.

#include "platform/render/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Graphics;

class Texture {
 public:
  // Loads `name` (see the class comment). `graphics` may have no device:
  // the texture is then found and decoded but stays without device image.
  Texture(Graphics* graphics, const char* name);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture();

  // One reference less; at zero or below the texture leaves the Graphics
  // list and is deleted.
  void Release();

  // Takes over the device image (and its size, alpha and mip flags) of
  // another texture; both then show the same image. The game swaps its
  // "working" textures this way, so meshes keep pointing at one object.
  void UseImageOf(const Texture& other);

  bool IsLoaded() const { return mDeviceTexture != nullptr; }
  plat::DeviceTexture* DeviceTexture() const { return mDeviceTexture.get(); }

  // --- the search, exposed for tests ---
  // The three folders searched, in order.
  static void SearchFolders(const char* optionText, std::string folders[3]);
  // Stem and extension, split at the first '.'.
  static void SplitName(std::string_view name, std::string* stem, std::string* extension);
  // The folder that holds the name (the last folder when none does), and
  // whether the first mip file exists there. `exists` is the file test.
  static std::string FindFolder(const char* optionText, std::string_view name,
                                const std::function<bool(const std::string&)>& exists,
                                bool* hasMips);
  // "%s%s-mip%d.%s" of folder, stem, level and extension.
  static std::string MipName(const std::string& folder, const std::string& stem, int level,
                             const std::string& extension);

  static constexpr int kMaxLevels = 20;  // level 0 and at most 19 mip files

  Graphics* mGraphics;                                   // not owned
  std::shared_ptr<plat::DeviceTexture> mDeviceTexture;  // null when loading failed
  std::unique_ptr<std::string> mName;  // as requested; null when loading failed
  int32_t mRefCount = 0;               // 1 after a successful load
  int32_t mWidth = 0;                  // level 0, pixels
  int32_t mHeight = 0;
  bool mHasAlpha = false;              // loaded as A8R8G8B8, A4R4G4B4 or A8R3G3B2
  bool mHandMadeMips = false;          // built from "-mip" files
  bool mPointFilter = false;           // the game sets it on interface textures

 private:
  void Load(const char* name);
  void Fail(const char* name, uint32_t result);
};
