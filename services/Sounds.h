// The game's sound effects and its one background music track, over the engine's audio engine:
// effects play only while the setting "sound" is on, and all audio pauses with the app.
#pragma once

class Sounds {
public:
    enum EffectType : int {
        kEffectClick = 0,
        kEffectWrong = 1,
        kEffectFail = 2,
        kEffectWin = 3,
        kEffectDiamond = 4,
        kEffectHint = 5,
        kEffectErase = 6,
        kEffectFillNote = 7,
        kEffectFill = 8,
        kEffectFillRow = 9,
        kEffectDailyCoin = 10,
        kEffectNoteOn = 11,
    };
    static constexpr int kEffectCount = 12;

    // The asset file of an effect; null outside the twelve.
    static const char* effectFile(EffectType type);

    // Preloads the twelve effect files in id order; the launch sequence calls it once.
    static void preloadEffects();
    // Plays the effect when sound is on and remembers its audio id; nothing at all when sound is off.
    static void playEffect(EffectType type, bool loop);
    // Stops the last play of the effect, when one is remembered, and forgets it.
    static void stopEffect(EffectType type);
    // Starts the looping music once, when the setting "music" is on.
    static void playBackgroundMusic();
    // Stops the music when it was started.
    static void stopBackgroundMusic();
    // Pause and resume everything the audio engine plays.
    static void pauseMusic();
    static void resumeMusic();
    // The app left or returned to the foreground.
    static void onEnterBackground();
    static void onEnterForeground();
};
