#pragma once
// The game's sound effects, all loaded at start-up behind the loading
// screen and kept in GameApp::mSounds. The order is the declaration order
// (the loading screen loads them in this order).

#include <cstdint>

enum class GameSound : int32_t {
  Collide,  // "sounds\collide"
  Roll,  // "sounds\roll"
  Whistle,  // "sounds\whistle"
  Bumper,  // "sounds\bumper"
  BallBreak,  // "sounds\ballbreak"
  BallBreakSmall,  // "sounds\ballbreaksmall"
  Thwomp,  // "sounds\thwomp"
  Snap,  // "sounds\snap"
  PopUp,  // "sounds\popup"
  DropIn,  // "sounds\dropin"
  DropInShort,  // "sounds\dropinshort"
  PopOut,  // "sounds\popout"
  PipeBump1,  // "sounds\pipebump1"
  PipeBump2,  // "sounds\pipebump2"
  PipeBump3,  // "sounds\pipebump3"
  GearClank,  // "sounds\gearclank"
  BridgeSlam,  // "sounds\bridgeslam"
  PlatformTick,  // "sounds\platformtick"
  GlueStuck,  // "sounds\gluestuck"
  Bubble1,  // "sounds\bubble1"
  Bubble2,  // "sounds\bubble2"
  WheelCreak,  // "sounds\wheelcreak"
  Catapult,  // "sounds\catapult"
  Trapdoor,  // "sounds\trapdoor"
  Fwing,  // "sounds\fwing"
  Clink,  // "sounds\clink"
  Whoosh,  // "sounds\whoosh"
  Chomp,  // "sounds\chomp"
  FanStart,  // "sounds\fan-start"
  FanBlow,  // "sounds\fan-blow"
  Crack,  // "sounds\crack"
  Crumble,  // "sounds\crumble"
  SawStartup,  // "sounds\sawstartup"
  SawCut,  // "sounds\sawcut"
  MiniPop,  // "sounds\minipop"
  Bell,  // "sounds\bell"
  Zip,  // "sounds\zip"
  Ting,  // "sounds\ting"
  Shrink,  // "sounds\shrink"
  Grow,  // "sounds\grow"
  Tweet,  // "sounds\tweet"
  CreakyPlatform,  // "sounds\creakyplatform"
  Wubba,  // "sounds\wubba"
  Saw,  // "sounds\saw"
  SawSpeedy,  // "sounds\sawspeedy"
  DawgStep1,  // "sounds\dawgstep1"
  DawgStep2,  // "sounds\dawgstep2"
  DawgSmash,  // "sounds\dawgsmash"
  Sizzle,  // "sounds\sizzle"
  Explode,  // "sounds\explode"
  VacOSux,  // "sounds\vac-o-sux"
  SpeedCylinder,  // "sounds\speedcylinder"
  BonusPop,  // "sounds\bonuspop"
  BuzzBonus,  // "sounds\buzzbonus"
  BreakBridge,  // "sounds\breakbridge"
  Unlock,  // "sounds\unlock"
};

inline constexpr int32_t kGameSoundCount = 56;

// A sound's file (without extension; ".ogg" is tried before ".wav") and
// how many extra voices it gets, so that many copies can play at once.
struct GameSoundInfo {
  const char* mFile;      // game path, static text
  int32_t mExtraVoices;   // copies beyond the first
};

const GameSoundInfo& GameSoundInfoOf(GameSound sound);
