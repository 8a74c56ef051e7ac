/*
 * Finds an image file in a short list of folders, decodes it together with its mip files and
 * uploads the result to the device. The constructor runs the whole path: Load asks FindFolder for
 * a folder, LoadImage decodes each level into memory, and CopyLevel fills the device texture once
 * the level sizes have been checked. Load's error exits go through Fail, which leaves an empty
 * object instead of throwing. UseImageOf can make several Texture objects share one device image,
 * so Graphics is told to forget an image only when its last holder lets go.
 */
#include "engine/graphics/Texture.h"

#include "engine/util/FileReport.h"
#include "engine/graphics/Graphics.h"
#include "engine/report/DebugLog.h"
#include "platform/files/Files.h"
#include "platform/image/ImageDecoder.h"
#include "platform/window/MessageBox.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Judged by format alone, not by pixels: a fully opaque A8R8G8B8 picture still counts as having
// alpha.
bool HasAlphaFormat(uint32_t format) {
  return format == plat::kFmtA8R8G8B8 || format == plat::kFmtA4R4G4B4 ||
         format == plat::kFmtA8R3G3B2;
}

// Reads and decodes one image file, with one retry.
bool LoadImage(const std::string& path, plat::DecodedImage* image, uint32_t* result) {
  // A failed read and a failed decode each use up an attempt, and the second attempt reads the
  // file afresh. `*result` keeps the latest failure code even if the retry succeeds, so the return
  // value decides, not the code.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) {
      LogUnreadableFile("Texture", path);
      *result = plat::kRenderNotAvailable;
      continue;
    }
    std::string error;
    if (plat::DecodeImage(bytes.data(), bytes.size(), image, &error)) return true;
    *result = plat::kRenderInvalidData;
  }
  return false;
}

// Copies decoded pixels into a locked level.
void CopyLevel(plat::DeviceTexture& texture, uint32_t level, const plat::DecodedImage& image) {
  uint32_t pitch = 0;
  uint32_t* dst = texture.Lock(level, &pitch);
  if (!dst) return;
  const uint32_t w = texture.LevelWidth(level), h = texture.LevelHeight(level);
  // Rows are copied one at a time because the locked level may have padding: a 100-pixel row is
  // 400 bytes, but the next row starts `pitch` bytes on. The copy is limited to the area that
  // level and image share.
  for (uint32_t y = 0; y < h && y < image.height; ++y) {
    std::memcpy(reinterpret_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch,
                &image.pixels[static_cast<size_t>(y) * image.width],
                static_cast<size_t>(std::min(w, image.width)) * 4);
  }
  texture.Unlock(level);
}

}  // namespace

Texture::Texture(Graphics* graphics, const char* name) : mGraphics(graphics) {
  Load(name ? name : "");
}

Texture::~Texture() {
  // A count of 1 means no other Texture shares the image. The call has to come here, while the
  // pointer is still held; an empty texture has a count of 0 and skips it.
  if (mGraphics && mDeviceTexture.use_count() == 1) mGraphics->ForgetImage(mDeviceTexture.get());
}

void Texture::Release() {
  --mRefCount;
  // A failed load leaves the count at 0, so its first Release reaches -1; hence "at or below". The
  // object leaves the Graphics list before the delete, and no member may be touched afterwards.
  if (mRefCount <= 0) {
    if (mGraphics) mGraphics->RemoveTexture(this);
    delete this;
  }
}

void Texture::UseImageOf(const Texture& other) {
  // The old image is forgotten before the assignment below drops it. With a count of 1, equal
  // pointers can only mean `other` is this object, and then the image stays in use.
  if (mGraphics && mDeviceTexture.use_count() == 1 && mDeviceTexture != other.mDeviceTexture) {
    mGraphics->ForgetImage(mDeviceTexture.get());
  }
  mDeviceTexture = other.mDeviceTexture;
  // Only the data describing the image is copied; the name, reference count and point filter stay
  // this object's own.
  mWidth = other.mWidth;
  mHeight = other.mHeight;
  mHasAlpha = other.mHasAlpha;
  mHandMadeMips = other.mHandMadeMips;
}

// ---------------------------------------------------------------------------
// The search

void Texture::SearchFolders(const char* optionText, std::string folders[3]) {
  if (optionText) {
    folders[0] = std::string(optionText) + "\\";
    folders[1] = "textures\\";
    folders[2] = "";
  } else {
    // The last entry is empty in both branches, so FindFolder's fallback is the bare name. The
    // repeated empty entry only fills the third place.
    folders[0] = "textures\\";
    folders[1] = "";
    folders[2] = "";
  }
}

void Texture::SplitName(std::string_view name, std::string* stem, std::string* extension) {
  // The first dot counts, so "grass.old.png" splits into "grass" and "old.png", and its first mip
  // is "grass-mip1.old.png".
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    *stem = std::string(name);
    extension->clear();
  } else {
    *stem = std::string(name.substr(0, dot));
    *extension = std::string(name.substr(dot + 1));
  }
}

std::string Texture::MipName(const std::string& folder, const std::string& stem, int level,
                             const std::string& extension) {
  char text[32];
  std::snprintf(text, sizeof text, "-mip%d.", level);
  return folder + stem + text + extension;
}

std::string Texture::FindFolder(const char* optionText, std::string_view name,
                                const std::function<bool(const std::string&)>& exists,
                                bool* hasMips) {
  std::string folders[3];
  SearchFolders(optionText, folders);
  std::string stem, extension;
  SplitName(name, &stem, &extension);
  *hasMips = false;
  for (const std::string& folder : folders) {
    // Tested before the base file, because finding the base returns at once.
    if (exists(MipName(folder, stem, 1, extension))) *hasMips = true;
    if (exists(folder + std::string(name))) return folder;
  }
  return folders[2];
}

// ---------------------------------------------------------------------------
// Loading

void Texture::Fail(const char* name, uint32_t result) {
  // Only these four codes add a line to the debug output; the message box appears for any failure.
  if (result == plat::kRenderNotAvailable || result == plat::kRenderOutOfVideoMemory ||
      result == plat::kRenderInvalidData || result == plat::kRenderOutOfMemory) {
    DebugPrint("%s", plat::RenderResultText(result));
  }
  plat::ShowMessageBox("TEXTURE LOAD FAILED!", name);
  mDeviceTexture.reset();
  mName.reset();
  mWidth = mHeight = 0;
  mHasAlpha = mHandMadeMips = false;
}

void Texture::Load(const char* name) {
  const char* optionText = mGraphics ? mGraphics->OptionText() : nullptr;
  bool hasMips = false;
  const std::string folder = FindFolder(
      optionText, name, [](const std::string& path) { return plat::FileExists(path); }, &hasMips);
  const std::string path = folder + name;

  uint32_t result = plat::kRenderOk;
  plat::DecodedImage base;
  // FindFolder returns a folder even when nothing matched, so a missing file first shows up here
  // as a failed read.
  if (!LoadImage(path, &base, &result)) {
    Fail(name, result);
    return;
  }

  // Level images: the base, then the "-mip" files while they exist. Each
  // must have exactly its level's size (half the previous, at least 1); a
  // file of any other size would not fit its level, so it fails the load.
  std::vector<plat::DecodedImage> levels;
  levels.push_back(std::move(base));
  if (hasMips) {
    std::string stem, extension;
    SplitName(name, &stem, &extension);
    // The first gap ends the chain: with mip files 1, 2 and 4 present, levels 0 to 2 are used and
    // file 4 is not opened.
    for (int i = 1; i < kMaxLevels; ++i) {
      const std::string mipPath = MipName(folder, stem, i, extension);
      if (!plat::FileExists(mipPath)) break;
      plat::DecodedImage image;
      if (!LoadImage(mipPath, &image, &result)) {
        Fail(name, result);
        return;
      }
      // For a 256 by 64 base, level 2 must be 64 by 16; at level 7 the height shifts down to 0 and
      // is raised to 1.
      const uint32_t w = std::max(1u, levels[0].width >> i), h = std::max(1u, levels[0].height >> i);
      if (image.width != w || image.height != h) {
        DebugPrint("Mip level %d of %s is %ux%u, not %ux%u", i, name, image.width, image.height, w, h);
        Fail(name, plat::kRenderInvalidData);
        return;
      }
      levels.push_back(std::move(image));
    }
  }
  const plat::DecodedImage& level0 = levels[0];
  const uint32_t levelCount = hasMips ? static_cast<uint32_t>(levels.size()) : 1u;

  plat::RenderDevice* device = mGraphics ? mGraphics->Device() : nullptr;
  if (device) {
    std::unique_ptr<plat::DeviceTexture> texture;
    // Creation is tried a second time before the load is given up.
    for (int attempt = 0; attempt < 2 && !texture; ++attempt) {
      texture = device->CreateTexture(level0.width, level0.height, levelCount, level0.format);
    }
    if (!texture) {
      Fail(name, plat::kRenderOutOfVideoMemory);
      return;
    }
    // The levels are filled before the member takes the texture over.
    for (uint32_t i = 0; i < levelCount; ++i) CopyLevel(*texture, i, levels[i]);
    mDeviceTexture = std::move(texture);
  }
  mHasAlpha = HasAlphaFormat(level0.format);
  mWidth = static_cast<int32_t>(level0.width);
  mHeight = static_cast<int32_t>(level0.height);
  mName = std::make_unique<std::string>(name);
  mRefCount = 1;
  // hasMips alone is not enough: the flag may come from a folder searched before the one that held
  // the base, and then only level 0 was loaded.
  mHandMadeMips = hasMips && levelCount > 1;
}
