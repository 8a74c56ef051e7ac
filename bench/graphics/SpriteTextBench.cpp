// Frames per second of an 800 by 600 screen of 200 sprites and 20 lines of
// font text on the GL device, on the offscreen video driver unless
// SDL_VIDEODRIVER names another (so no display or runtime folder is looked
// for). llvmpipe's thread count is fixed (LP_NUM_THREADS, default 2 here) so
// runs compare. The "fps" counter is the figure to read.
#include "platform/backend/Platform.h"
#include "engine/app/App.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "platform/window/MessageBox.h"
#include "tools/gen/FontWriter.h"
#include "tools/gen/Generator.h"
#include "tools/gen/ImageWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kSprites = 200;
constexpr int kTextLines = 20;

void BM_SpritesAndText(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "2", 0);
  plat::Platform platform(plat::PlatformKind::Headless);  // GL on the offscreen driver
  // The fixture goes into the build folder, wherever the benchmark runs from.
  if (chdir(TW_BINARY_DIR) != 0) {
    state.SkipWithError("cannot enter the build folder");
    return;
  }
  gen::DataTree tree("bench-fixture");
  gen::Image ball(64, 64, gen::Rgba{0, 0, 0, 0});
  ball.Disc(32, 32, 30, gen::Rgba{80, 160, 255, 255});
  if (!ball.WriteTo(tree, "ball.png") ||
      !gen::WriteTrueTypeFont(tree, "font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 16)) {
    state.SkipWithError("cannot write the fixture");
    return;
  }
  App app;
  app.UsePlatform(platform);
  app.mScreenWidth = 800;
  app.mScreenHeight = 600;
  app.SetVirtualResolution(800, 600);
  auto graphics = std::make_unique<Graphics>(&app);
  graphics->SetRenderSystem(platform.CreateRenderSystem());
  graphics->Initialize(0, 800, 600, false);
  if (!graphics->HasDevice()) {
    state.SkipWithError("no render device");
    return;
  }
  {
    Sprite sprite(graphics.get(), "bench-fixture\\ball.png");
    Font font(graphics.get(), "bench-fixture\\font");
    int64_t frames = 0;
    for (auto _ : state) {
      graphics->BeginScene();
      graphics->Clear(0.1f, 0.1f, 0.2f);
      for (int i = 0; i < kSprites; ++i) {
        const float x = static_cast<float>((i * 37 + frames * 3) % 760);
        const float y = static_cast<float>((i * 53) % 560);
        if (i % 4 == 0) {
          sprite.DrawRotated(x + 20, y + 20, static_cast<float>(i * 9 + frames), 0.75f, Color(1, 1, 1, 1));
        } else {
          sprite.Draw(x, y, Color(1, 1, 1, i % 2 ? 1.0f : 0.5f));
        }
      }
      for (int line = 0; line < kTextLines; ++line) {
        font.Draw("THE QUICK BROWN RODENT ROLLS OVER 12345 BOARDS", 10, 10 + line * 28, Color(1, 1, 0.5f, 1));
      }
      graphics->EndScene();
      (void)graphics->Present();
      benchmark::DoNotOptimize(graphics->Device()->ReadPixels(0, 0, 1, 1));
      ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  }
  graphics.reset();
}

BENCHMARK(BM_SpritesAndText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
