// The music switch of the settings: the setting and the music it controls change together.
#include "model/Settings.h"
#include "services/Sounds.h"

void Settings::setMusicOn(bool on) {
    set(kMusicOn, on);
    if (on)
        Sounds::playBackgroundMusic();
    else
        Sounds::stopBackgroundMusic();
}
