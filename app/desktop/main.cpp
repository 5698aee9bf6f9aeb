// The desktop host: starts the game in a phone-shaped window, or headless for a screenshot.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/AppConnection.h"
#include "app/desktop/DesktopHost.h"
#include "app/desktop/DesktopJavaSide.h"
#include "app/desktop/GameScreenSignal.h"
#include "app/desktop/QuitSignals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/engine.h"
#include "screens/ScreenHooks.h"
#include "screens/shell/AppDelegate.h"
#include "services/NetworkUtils.h"
#include "services/VantorAd.h"

int main(int argc, char** argv) {
    // Before SDL starts, so that SDL leaves the handlers in place.
    desktop::installQuitSignals();
    desktop::HostOptions options;
    std::string error;
    if (!desktop::parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "sudoku: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::hostUsage().c_str(), stdout);
        return 0;
    }
    std::error_code ec;
    if (std::string assets = engine::findAssetDir(); assets.empty() || !std::filesystem::is_directory(assets, ec)) {
        std::fprintf(stderr, "sudoku: no assets folder%s%s; set SUDOKU_ASSET_DIR to the game's assets\n",
                     assets.empty() ? "" : " at ", assets.c_str());
        return 1;
    }
    std::string dataDir = engine::findUserDataDir(&error);
    if (dataDir.empty() || !engine::prepareUserDataDir(dataDir, &error)) {
        std::fprintf(stderr, "sudoku: no place for the game's files: %s\n", error.c_str());
        return 1;
    }
    engine::FileUtils::shared().setWritablePath(dataDir);
    std::fprintf(stderr, "sudoku: the game's files are kept in %s\n", dataDir.c_str());
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) options.headless = true;

    engine::log("sudoku desktop host");
    auto javaSide = desktop::installDesktopJavaSide();
    registerScreenHooks();
    // Server addresses are configuration: the account server has none by default (the game stays
    // offline), the campaign client keeps its own default unless one is given.
    if (const char* url = std::getenv("SUDOKU_ACCOUNT_SERVER"); url && *url) vantor::setBaseUrl(url);
    if (const char* url = std::getenv("SUDOKU_CAMPAIGN_SERVER"); url && *url) vantor::setCampaignBaseUrl(url);

    // The delegate sets the drawing surface's attributes before the window exists.
    AppDelegate* app = appNativeInit(nullptr);
    app->initGLContextAttrs();
    desktop::DesktopHost host(options);
    if (!host.beginStart()) {
        std::fprintf(stderr, "sudoku: cannot open a GL window\n");
        return 1;
    }
    // Sound only with a window: a headless screenshot run stays silent.
    if (!host.isHeadless())
        if (auto audio = engine::SdlMixerAudioBackend::open()) engine::AudioEngine::setBackend(std::move(audio));
    // Minimising and restoring the window are the trips to the background and back; closing it
    // quits as the quit dialog does.
    desktop::connectApp(host, *app);
    host.setFrameDrawnHook(desktop::signalGameScreenFrame);
    // The launch needs no GL: headless, it runs while the host's helper thread opens GL.
    app->applicationDidFinishLaunching();
    if (!host.finishStart()) {
        std::fprintf(stderr, "sudoku: cannot open a GL window\n");
        return 1;
    }
    int code = host.run();
    // The last saves are written before the process goes.
    engine::AsyncWriter::shared().waitIdle();
    return code;
}
