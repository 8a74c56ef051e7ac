// The pictures of the sample data: every texture and sprite the game loads,
// each a simple generated picture that says what it is (a colour, a checker
// or brick pattern, a gradient, a disc, a label).

#include "tools/gen/Generator.h"
#include "tools/gen/ImageWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gen {
namespace {

// Paint has one case for each style. Only kPanel, kText, kDisc and kGradient draw the picture's
// label; the others ignore it.
enum class Style {
  kChecker,   // two-colour checker board
  kBrick,     // bricks with mortar lines
  kPanel,     // a framed panel with the label
  kText,      // the label alone on transparency
  kDisc,      // a soft disc on transparency
  kRing,      // a ring on transparency
  kGradient,  // top-to-bottom gradient with the label
  kShadow,    // dark disc fading out at the edge
  kBlobShadow,  // the ball's blob shadow, drawn with its alpha complemented:
                // opaque at the rim and beyond, clearer toward the middle
  kStar,      // a five-pointed star on transparency
  kChromeBall,  // a shaded metal ball with a highlight, on transparency
  kClouds,    // a sea of clouds seen from above, fading into its colour at the edges
};

// One row of the table below. Size, colour and label mean what the style makes of them, and
// mirroring is applied to the finished picture, label included.
struct Picture {
  const char* path;  // game path
  int width, height;
  Style style;
  // The main colour: the fill of a panel, the letters of a text, the top of a gradient, or the sky
  // that clouds fade into. Its alpha sets the strength of both shadow styles, while the metal ball
  // and the clouds ignore it.
  Rgba color;
  const char* label;
  bool mirrored;     // drawn turned left to right
};

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// clang-format off
const Picture kPictures[] = {
  // Textures swapped by the mirror state and by the board.
  {"textures\\sign-bewarethetar.png", 128, 64, Style::kPanel, {230, 200, 40, 255}, "BEWARE THE TAR", false},
  {"textures\\sign-bewarethetar-mirrored.png", 128, 64, Style::kPanel, {230, 200, 40, 255}, "BEWARE THE TAR", true},
  {"textures\\goal.png", 128, 128, Style::kPanel, {40, 160, 40, 255}, "GOAL", false},
  {"textures\\goal-lit.png", 128, 128, Style::kPanel, {120, 255, 120, 255}, "GOAL", false},
  {"textures\\goal-mirrored.png", 128, 128, Style::kPanel, {40, 160, 40, 255}, "GOAL", true},
  {"textures\\goal-lit-mirrored.png", 128, 128, Style::kPanel, {120, 255, 120, 255}, "GOAL", true},
  {"textures\\locktile.png", 64, 64, Style::kPanel, {150, 150, 160, 255}, "LOCK", false},
  {"textures\\locktile2.png", 64, 64, Style::kPanel, {240, 210, 80, 255}, "OPEN", false},
  {"textures\\goal-round.png", 128, 128, Style::kPanel, {40, 120, 200, 255}, "GOAL", false},
  {"textures\\goal-round-lit.png", 128, 128, Style::kPanel, {130, 200, 255, 255}, "GOAL", false},
  {"textures\\goal-round-mirrored.png", 128, 128, Style::kPanel, {40, 120, 200, 255}, "GOAL", true},
  {"textures\\goal-round-lit-mirrored.png", 128, 128, Style::kPanel, {130, 200, 255, 255}, "GOAL", true},
  {"textures\\arrow1.png", 64, 64, Style::kPanel, {250, 250, 250, 255}, "->", false},
  {"textures\\arrow1-mirrored.png", 64, 64, Style::kPanel, {250, 250, 250, 255}, "->", true},
  // Board tiles.
  {"textures\\pinkchecker.bmp", 64, 64, Style::kChecker, {255, 150, 200, 255}, "", false},
  {"textures\\bluechecker.bmp", 64, 64, Style::kChecker, {80, 120, 255, 255}, "", false},
  {"textures\\bluebrick.png", 64, 64, Style::kBrick, {70, 100, 220, 255}, "", false},
  {"textures\\greenchecker.bmp", 64, 64, Style::kChecker, {60, 190, 60, 255}, "", false},
  {"textures\\greenbrick.png", 64, 64, Style::kBrick, {50, 160, 50, 255}, "", false},
  {"textures\\yelllowchecker.png", 64, 64, Style::kChecker, {250, 230, 60, 255}, "", false},
  {"textures\\greyoutlinechecker.png", 64, 64, Style::kChecker, {170, 170, 170, 255}, "", false},
  {"textures\\redchecker.bmp", 64, 64, Style::kChecker, {230, 60, 60, 255}, "", false},
  {"textures\\redbrick.png", 64, 64, Style::kBrick, {200, 50, 40, 255}, "", false},
  {"textures\\orangechecker.bmp", 64, 64, Style::kChecker, {255, 150, 40, 255}, "", false},
  {"textures\\orangebrick.png", 64, 64, Style::kBrick, {230, 130, 30, 255}, "", false},
  {"textures\\brightgreenchecker.bmp", 64, 64, Style::kChecker, {120, 255, 80, 255}, "", false},
  {"textures\\brightgreenbrick.png", 64, 64, Style::kBrick, {100, 230, 60, 255}, "", false},
  {"textures\\toobchecker.png", 64, 64, Style::kChecker, {80, 220, 220, 255}, "", false},
  {"textures\\toobbrick.png", 64, 64, Style::kBrick, {60, 190, 190, 255}, "", false},
  {"textures\\skychecker.png", 64, 64, Style::kChecker, {140, 200, 255, 255}, "", false},
  {"textures\\purplechecker.bmp", 64, 64, Style::kChecker, {170, 80, 230, 255}, "", false},
  {"textures\\purplebrick.png", 64, 64, Style::kBrick, {140, 60, 200, 255}, "", false},
  {"textures\\brownbrick.png", 64, 64, Style::kBrick, {140, 90, 50, 255}, "", false},
  // Sprites of the HUD, the menus and the overlays.
  {"textures\\titletext-left.png", 256, 256, Style::kText, {255, 220, 60, 255}, "TUMBLE", false},
  {"textures\\titletext-right.png", 256, 256, Style::kText, {255, 220, 60, 255}, "WISP", false},
  {"textures\\nibbet1.png", 128, 128, Style::kDisc, {200, 150, 100, 255}, "NIBBET 1", false},
  {"textures\\nibbet2.png", 128, 128, Style::kDisc, {170, 120, 80, 255}, "NIBBET 2", false},
  {"textures\\nibbet3.png", 128, 128, Style::kDisc, {230, 190, 140, 255}, "NIBBET 3", false},
  {"textures\\blueblot.png", 256, 64, Style::kDisc, {60, 100, 255, 200}, "", false},
  {"textures\\blueblot2.png", 256, 64, Style::kDisc, {100, 160, 255, 200}, "", false},
  {"textures\\bluecircle.png", 64, 64, Style::kRing, {80, 140, 255, 255}, "", false},
  {"textures\\weaselbox.png", 256, 128, Style::kPanel, {120, 80, 40, 255}, "WEASEL", false},
  {"textures\\ballborder.png", 128, 128, Style::kRing, {255, 255, 255, 255}, "", false},
  {"textures\\ballburner.png", 64, 64, Style::kDisc, {255, 120, 20, 255}, "", false},
  {"textures\\sweat.png", 32, 32, Style::kDisc, {150, 200, 255, 255}, "", false},
  {"textures\\zaravuverizod.png", 128, 128, Style::kPanel, {90, 40, 140, 255}, "ZV", false},
  {"textures\\star.png", 32, 32, Style::kStar, {255, 240, 100, 255}, "", false},
  {"textures\\dust.png", 32, 32, Style::kDisc, {200, 180, 150, 160}, "", false},
  {"textures\\timerblot.png", 128, 64, Style::kDisc, {40, 40, 40, 200}, "", false},
  {"textures\\chrome.png", 128, 128, Style::kChromeBall, {220, 220, 240, 255}, "", false},
  {"textures\\chromeshadow.png", 128, 128, Style::kShadow, {0, 0, 0, 160}, "", false},
  {"textures\\safecircle.png", 128, 128, Style::kRing, {100, 255, 100, 255}, "", false},
  {"textures\\lock.png", 32, 32, Style::kPanel, {180, 180, 190, 255}, "L", false},
  {"textures\\bronze-small.png", 32, 32, Style::kDisc, {205, 127, 50, 255}, "B", false},
  {"textures\\silver-small.png", 32, 32, Style::kDisc, {192, 192, 200, 255}, "S", false},
  {"textures\\gold-small.png", 32, 32, Style::kDisc, {255, 200, 40, 255}, "G", false},
  {"textures\\goldenweasel.png", 64, 64, Style::kDisc, {255, 215, 0, 255}, "W", false},
  {"textures\\bronze-icon.png", 32, 32, Style::kDisc, {205, 127, 50, 255}, "", false},
  {"textures\\silver-icon.png", 32, 32, Style::kDisc, {192, 192, 200, 255}, "", false},
  {"textures\\gold-icon.png", 32, 32, Style::kDisc, {255, 200, 40, 255}, "", false},
  {"textures\\goldenweasel-icon.png", 32, 32, Style::kDisc, {255, 215, 0, 255}, "W", false},
  {"textures\\tourney-beginner.png", 256, 128, Style::kPanel, {255, 190, 255, 255}, "WARM-UP", false},
  {"textures\\tourney-cascade.png", 256, 128, Style::kPanel, {255, 190, 64, 255}, "BEGINNER", false},
  {"textures\\tourney-intermediate.png", 256, 128, Style::kPanel, {190, 190, 255, 255}, "INTERMEDIATE", false},
  {"textures\\tourney-dizzy.png", 256, 128, Style::kPanel, {190, 255, 190, 255}, "DIZZY", false},
  {"textures\\tourney-Tower.png", 256, 128, Style::kPanel, {255, 230, 115, 255}, "TOWER", false},
  {"textures\\tourney-Up.png", 256, 128, Style::kPanel, {190, 115, 255, 255}, "UP", false},
  {"textures\\tourney-Expert.png", 256, 128, Style::kPanel, {255, 64, 64, 255}, "EXPERT", false},
  {"textures\\tourney-Odd.png", 256, 128, Style::kPanel, {255, 190, 0, 255}, "ODD", false},
  {"textures\\tourney-Toob.png", 256, 128, Style::kPanel, {190, 190, 255, 255}, "TOOB", false},
  {"textures\\tourney-Wobbly.png", 256, 128, Style::kPanel, {155, 240, 74, 255}, "WOBBLY", false},
  {"textures\\tourney-Sky.png", 256, 128, Style::kPanel, {64, 190, 255, 255}, "SKY", false},
  {"textures\\tourney-Master.png", 256, 128, Style::kPanel, {217, 184, 69, 255}, "MASTER", false},
  {"textures\\tournament.png", 256, 64, Style::kText, {255, 220, 60, 255}, "TOURNAMENT", false},
  {"textures\\timetrials.png", 256, 64, Style::kText, {255, 220, 60, 255}, "TIME TRIALS", false},
  {"textures\\partyrace.png", 256, 64, Style::kText, {255, 220, 60, 255}, "PARTY RACE", false},
  {"textures\\rodentrumble.png", 256, 64, Style::kText, {255, 220, 60, 255}, "RODENT RUMBLE", false},
  {"textures\\mirror.png", 256, 64, Style::kText, {160, 220, 255, 255}, "MIRROR", false},
  {"textures\\Burst.png", 256, 128, Style::kStar, {255, 160, 40, 255}, "", false},
  {"textures\\Lost.png", 256, 128, Style::kText, {255, 80, 80, 255}, "LOST", false},
  {"textures\\Winner.png", 256, 128, Style::kText, {255, 230, 60, 255}, "WINNER", false},
  {"textures\\Winner2p.png", 256, 128, Style::kText, {255, 230, 60, 255}, "WINNER 2P", false},
  {"textures\\title1.png", 256, 256, Style::kGradient, {80, 140, 255, 255}, "TITLE 1", false},
  {"textures\\title2.png", 256, 256, Style::kGradient, {80, 200, 120, 255}, "TITLE 2", false},
  {"textures\\title3.png", 256, 256, Style::kGradient, {230, 120, 80, 255}, "TITLE 3", false},
  {"textures\\title4.png", 256, 256, Style::kGradient, {200, 100, 230, 255}, "TITLE 4", false},
  {"textures\\unlock.png", 256, 64, Style::kText, {120, 255, 120, 255}, "UNLOCKED!", false},
  {"textures\\scoreball.png", 64, 64, Style::kDisc, {255, 255, 255, 220}, "", false},
  {"textures\\readytext.png", 256, 96, Style::kText, {255, 80, 80, 255}, "READY", false},
  {"textures\\settext.png", 256, 96, Style::kText, {255, 220, 60, 255}, "SET", false},
  {"textures\\gotext.png", 256, 96, Style::kText, {80, 255, 80, 255}, "GO!", false},
  // Pictures loaded outside the asset list.
  {"textures\\shadow.png", 64, 64, Style::kBlobShadow, {0, 0, 0, 200}, "", false},
  {"textures\\Loader.png", 128, 128, Style::kGradient, {80, 160, 255, 255}, "", false},
  {"textures\\Loader(Grey).png", 128, 128, Style::kGradient, {130, 130, 130, 255}, "", false},
  {"textures\\Loadingswirl.png", 64, 64, Style::kRing, {255, 255, 255, 255}, "", false},
  {"textures\\loaderbkg.png", 800, 600, Style::kGradient, {30, 40, 90, 255}, "LOADING", false},
  {"textures\\clouds.png", 1024, 1024, Style::kClouds, {153, 204, 255, 255}, "", false},
  {"textures\\ranks\\weasel.png", 128, 128, Style::kDisc, {255, 215, 0, 255}, "WEASEL", false},
  {"textures\\practice-level1.png", 128, 96, Style::kPanel, {255, 190, 255, 255}, "WARM-UP", false},
  {"textures\\practice-cascade.png", 128, 96, Style::kPanel, {255, 190, 64, 255}, "BEGINNER", false},
  {"textures\\practice-level2.png", 128, 96, Style::kPanel, {190, 190, 255, 255}, "INTERM.", false},
  {"textures\\practice-level3.png", 128, 96, Style::kPanel, {190, 255, 190, 255}, "DIZZY", false},
  {"textures\\practice-level4.png", 128, 96, Style::kPanel, {255, 230, 115, 255}, "TOWER", false},
  {"textures\\practice-up.png", 128, 96, Style::kPanel, {190, 115, 255, 255}, "UP", false},
  {"textures\\practice-level5.png", 128, 96, Style::kPanel, {255, 64, 64, 255}, "EXPERT", false},
  {"textures\\practice-level6.png", 128, 96, Style::kPanel, {255, 190, 0, 255}, "ODD", false},
  {"textures\\practice-level8.png", 128, 96, Style::kPanel, {190, 190, 255, 255}, "TOOB", false},
  {"textures\\practice-level7.png", 128, 96, Style::kPanel, {155, 240, 74, 255}, "WOBBLY", false},
  {"textures\\practice-level9.png", 128, 96, Style::kPanel, {64, 190, 255, 255}, "SKY", false},
  {"textures\\practice-level10.png", 128, 96, Style::kPanel, {217, 184, 69, 255}, "MASTER", false},
};
// clang-format on

Rgba Darker(Rgba c, float f) {
  // Scales the three colour channels, dropping fractions, and keeps alpha, so a translucent colour
  // stays equally translucent. The factor must lie in 0 .. 1 or a channel could leave the byte
  // range. {40, 160, 40} at 0.5 becomes {20, 80, 20}.
  return Rgba{static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f), c.a};
}

// A sea of clouds as the race camera sees it, looking down across it: puffs
// lit from above and shaded below, smaller and flatter toward the top (far
// off), over a deeper blue between them; every edge fades into `sky`, the
// colour the view is cleared and fogged to, so the picture has no border.
void PaintClouds(Image& img, Rgba sky) {
  const int w = img.Width(), h = img.Height();
  // The puffs are gathered first and coloured afterwards: `cover` holds how much cloud lies over
  // each pixel, 0 .. 1, and `shade` how dark its underside is. Colouring waits until all puffs are
  // in, so their drawing order does not affect the result.
  std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  std::vector<float> shade(cover.size(), 0.0f);
  // A fixed seed gives the same clouds on every run.
  uint32_t seed = 12345u;
  // Returns 0 .. 1 inclusive from 16 middle bits of the state. Each call advances the shared
  // state, so adding, removing or reordering calls in the puff loop changes the whole picture.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < 1800; ++i) {
    const float depth = next();                 // 0 far (top) .. 1 near (bottom)
    const float cy = depth * static_cast<float>(h);
    const float cx = next() * static_cast<float>(w);
    // Puffs grow toward the bottom: the half width is 7.2 to 19.2 pixels at the top edge and 49.2
    // to 131.2 at the bottom.
    const float rx = (12.0f + 70.0f * depth) * (0.6f + next());
    // The height is a quarter of the width at the top and 0.55 of it at the bottom, which flattens
    // the distant puffs.
    const float ry = rx * (0.25f + 0.3f * depth);
    // Only the puff's bounding box is visited, clipped to the picture so that the index into the
    // buffers stays in range.
    const int x0 = std::max(0, static_cast<int>(cx - rx)), x1 = std::min(w - 1, static_cast<int>(cx + rx));
    const int y0 = std::max(0, static_cast<int>(cy - ry)), y1 = std::min(h - 1, static_cast<int>(cy + ry));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // Offsets are measured in half widths and half heights, which turns the ellipse into a
        // unit circle: `d` is 0 at the centre and 1 on the rim.
        const float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
        const float d = dx * dx + dy * dy;
        if (d >= 1.0f) continue;
        const size_t k = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        // Falls smoothly from 1 at the centre to 0 at the rim, with no visible outline; halfway,
        // at d = 0.5, it is 0.25.
        const float puff = (1.0f - d) * (1.0f - d);
        // Overlapping puffs add up, capped at full cover. The factor 1.4 lets the middle of a
        // single puff reach the cap by itself.
        cover[k] = std::min(1.0f, cover[k] + puff * 1.4f);
        // Only the lower half of a puff, where dy is positive, is shaded. The maximum is taken
        // instead of a sum, so stacked puffs do not blacken each other; the value peaks at about
        // 0.29.
        shade[k] = std::max(shade[k], std::max(0.0f, dy) * puff);
      }
    }
  }
  const Rgba deep{90, 150, 230, 255};
  // The width of the fading border as a fraction of the picture, about 143 pixels on a side of
  // 1024.
  const float margin = 0.14f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t k = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      // Dividing by the size less one makes the last row and column reach exactly 1, so all four
      // borders fade alike. Both sides must be longer than one pixel.
      const float fy = static_cast<float>(y) / static_cast<float>(h - 1);
      const float fx = static_cast<float>(x) / static_cast<float>(w - 1);
      // Between the puffs: the sky's colour far off, a deeper blue near.
      float r = sky.r + (deep.r - sky.r) * fy, g = sky.g + (deep.g - sky.g) * fy,
            b = sky.b + (deep.b - sky.b) * fy;
      // White where there is no shade. At a shade of 0.25 this is 240.
      const float lit = 255.0f - 60.0f * shade[k];
      // Distant clouds are thinner: full cover counts as 0.55 in the top row and as 1 in the
      // bottom row.
      const float c = cover[k] * (0.55f + 0.45f * fy);
      // Moves the background toward the cloud colour by `c`. Red loses more than green and blue
      // goes to full, so undersides turn bluish: a shade of 0.25 aims at 235, 237.5, 255.
      r += (lit - 20.0f * shade[k] - r) * c;
      g += (lit - 10.0f * shade[k] - g) * c;
      b += (255.0f - b) * c;
      // Distance to the nearest border, counted in margins: 0 on the border, 0.5 at 0.07 of the
      // way in, and above 1 in the interior.
      const float edge = std::min(std::min(fx, 1.0f - fx), std::min(fy, 1.0f - fy)) / margin;
      const float keep = std::min(1.0f, edge);
      // Eases the fade in and out so that neither end of the margin shows a line: 0.25 gives about
      // 0.16, and 0.5 gives 0.5.
      const float k2 = keep * keep * (3.0f - 2.0f * keep);
      // At k2 = 0 this returns the sky's channel exactly, so the border matches the colour behind
      // the picture. The clamp keeps rounding from pushing the value out of the byte range.
      auto mix = [&](float v, uint8_t to) {
        return static_cast<uint8_t>(std::clamp(to + (v - to) * k2, 0.0f, 255.0f));
      };
      img.Set(x, y, Rgba{mix(r, sky.r), mix(g, sky.g), mix(b, sky.b), 255});
    }
  }
}

Image Paint(const Picture& p) {
  const Rgba clear{0, 0, 0, 0};
  // The picture starts fully transparent, so whatever a style leaves undrawn stays see-through.
  Image img(p.width, p.height, clear);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  switch (p.style) {
    case Style::kChecker:
      img.Checker(p.width / 4, p.color, Darker(p.color, 0.6f));
      break;
    case Style::kBrick: {
      // The mortar colour goes down first and the bricks are laid over it, so the lines between
      // them are simply what stays uncovered.
      img.Fill(Rgba{200, 200, 190, 255});
      // Four rows of bricks, each half the picture wide: 32 by 16 pixels on a 64-pixel tile.
      const int bh = p.height / 4, bw = p.width / 2;
      for (int row = 0; row < 4; ++row) {
        // Odd rows move by half a brick, 16 pixels on a 64-pixel tile.
        const int shift = (row % 2) * bw / 2;
        // Starts one brick left of the picture so that shifted rows have no gap there. On a
        // 64-pixel tile the brick cut off at the right edge continues at the left one, so the
        // pattern repeats without a seam. Some rectangles therefore lie partly or wholly outside
        // the picture.
        for (int x = -bw; x < p.width + bw; x += bw) {
          // One pixel is left free on each side, which makes two-pixel mortar lines between
          // neighbours.
          img.FillRect(x + shift + 1, row * bh + 1, bw - 2, bh - 2, p.color);
        }
      }
      break;
    }
    case Style::kPanel:
      img.Fill(p.color);
      // The frame grows with the picture, 4 pixels at a width of 128 and 1 at 32; the minimum
      // keeps it visible on anything narrower. The label comes last so that it lies on top.
      img.Border(std::max(1, p.width / 32), Darker(p.color, 0.5f));
      img.CentredLabel(p.label, kBlack);
      break;
    case Style::kText:
      img.CentredLabel(p.label, p.color);
      break;
    case Style::kDisc:
      // The shorter side sets the radius, so the disc stays round and fits: a 256 by 64 picture
      // gets a circle of radius 31 in its middle. One pixel is kept free at the edge.
      img.Disc(w / 2, h / 2, std::min(w, h) / 2 - 1, p.color);
      img.CentredLabel(p.label, kBlack);
      break;
    case Style::kRing:
      img.Disc(w / 2, h / 2, std::min(w, h) / 2 - 1, p.color);
      // The hole is a smaller, fully transparent disc drawn over the first one, so the order
      // matters. The inner radius is half the shorter side less a tenth of it, or less 3 pixels on
      // small pictures: a side of 64 gives radii of 31 and 25.6.
      img.Disc(w / 2, h / 2, std::min(w, h) / 2 - std::max(3.0f, std::min(w, h) / 10), Rgba{0, 0, 0, 0});
      break;
    case Style::kGradient:
      img.VerticalGradient(p.color, Darker(p.color, 0.35f));
      img.CentredLabel(p.label, kWhite);
      break;
    case Style::kChromeBall:
      // Lit from the upper left: brightest round a highlight a third of the
      // way in, darkening toward the rim.
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          // Pixel centres are mapped to -1 .. 1 on both axes, which the half pixel makes
          // symmetric: with 128 pixels the outermost centres lie at -0.992 and 0.992.
          const float dx = (static_cast<float>(x) + 0.5f) / w * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / h * 2 - 1;
          const float d = std::sqrt(dx * dx + dy * dy);
          if (d >= 1.0f) continue;
          // Offset from the highlight, which sits at (-0.35, -0.35); y grows downward, so that is
          // the upper left.
          const float hx = dx + 0.35f, hy = dy + 0.35f;
          // Two lights are added: a cone round the highlight worth up to 0.8, and a glow round the
          // ball's centre worth up to 0.35 that fades to nothing at the rim.
          const float light = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy)) * 0.8f + (1.0f - d) * 0.35f;
          // A base of 0.25 keeps the far rim from going black, and the cap at 1 keeps the scaled
          // channels within a byte.
          const float k = std::min(1.0f, 0.25f + light);
          img.Set(x, y, Rgba{static_cast<uint8_t>(p.color.r * k), static_cast<uint8_t>(p.color.g * k),
                             static_cast<uint8_t>(p.color.b * k), 255});
        }
      }
      break;
    case Style::kShadow:
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f) / w * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / h * 2 - 1;
          const float d = std::sqrt(dx * dx + dy * dy);
          // Alpha is strongest in the middle and falls evenly to 0 at the rim: from 160 it is 80
          // at half the radius. Pixels beyond the rim stay transparent.
          if (d < 1.0f) img.Set(x, y, Rgba{p.color.r, p.color.g, p.color.b, static_cast<uint8_t>(p.color.a * (1.0f - d))});
        }
      }
      break;
    case Style::kBlobShadow:
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f) / w * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / h * 2 - 1;
          // The corners lie more than 1 from the centre. Capping them at 1 makes them fully opaque
          // and keeps the alpha below from exceeding 255.
          const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
          // Every pixel is written, unlike in kShadow. With a colour alpha of 200 the result is
          // near 55 in the middle, 155 at half the radius, and 255 from the rim outward.
          img.Set(x, y, Rgba{p.color.r, p.color.g, p.color.b, static_cast<uint8_t>(255.0f - p.color.a * (1.0f - d))});
        }
      }
      break;
    case Style::kClouds:
      PaintClouds(img, p.color);
      break;
    case Style::kStar: {
      // Five points: a pixel is inside when its radius is below the star's
      // outline at its angle.
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          // Each axis is scaled by its own half length, so the star stretches to fill a picture
          // that is not square, such as one of 256 by 128.
          const float dx = (static_cast<float>(x) + 0.5f - w / 2) / (w / 2);
          const float dy = (static_cast<float>(y) + 0.5f - h / 2) / (h / 2);
          // The quarter turn puts angle 0 at the top of the picture, where the cosine below peaks,
          // so one point of the star faces straight up.
          const float a = std::atan2(dy, dx) + 3.1415927f / 2;
          // The absolute cosine of 2.5 times the angle repeats every 72 degrees, which gives the
          // five points. The outline reaches 0.95 at a tip and drops to 0.45 in the notch 36
          // degrees away.
          const float outline = 0.45f + 0.5f * std::fabs(std::cos(a * 2.5f));
          if (std::sqrt(dx * dx + dy * dy) < outline) img.Set(x, y, p.color);
        }
      }
      break;
    }
  }
  if (p.mirrored) {
    for (int y = 0; y < p.height; ++y) {
      // Only the left half is walked, because each step swaps a pixel with its partner; going over
      // the full width would swap everything back. At a width of 128, columns 0 and 127 trade
      // places, and 63 and 64 come last.
      for (int x = 0; x < p.width / 2; ++x) {
        // Both pixels are read before either is written, or one of them would be lost.
        const Rgba a = img.At(x, y), b = img.At(p.width - 1 - x, y);
        img.Set(x, y, b);
        img.Set(p.width - 1 - x, y, a);
      }
    }
  }
  return img;
}

// The rank pictures "textures\ranks\1.jpg" to "16.jpg".
bool WriteRanks(const DataTree& tree) {
  // The sixteen pictures differ only in number and tint, so they are made in a loop and have no
  // rows in the table.
  bool ok = true;
  for (int i = 1; i <= 16; ++i) {
    Image img(128, 128, Rgba{0, 0, 0, 255});
    // Red rises with the rank while green falls: rank 1 has 53 and 202, rank 16 has 248 and 7. A
    // rank 17 would give 261, which no longer fits the byte.
    const uint8_t v = static_cast<uint8_t>(40 + i * 13);
    img.VerticalGradient(Rgba{v, static_cast<uint8_t>(255 - v), 120, 255}, Rgba{20, 20, 40, 255});
    char label[8], path[64];
    // Both buffers have room to spare: the longest label is two characters and the longest path
    // 21.
    std::snprintf(label, sizeof label, "%d", i);
    std::snprintf(path, sizeof path, "textures\\ranks\\%d.jpg", i);
    img.CentredLabel(label, Rgba{255, 255, 255, 255});
    ok = img.WriteTo(tree, path) && ok;
  }
  return ok;
}

bool GenerateTextures(const DataTree& tree) {
  bool ok = true;
  // Painting and writing come before `&& ok`, so a failed picture is remembered but the ones after
  // it are still made.
  for (const Picture& p : kPictures) ok = Paint(p).WriteTo(tree, p.path) && ok;
  // WriteRanks is called first for the same reason: with `ok` in front, an earlier failure would
  // skip the rank pictures.
  return WriteRanks(tree) && ok;
}

}  // namespace

// Registered inside the namespace, so the function's name needs no qualifier here.
TW_GENERATOR("textures", 10, GenerateTextures);

}  // namespace gen
