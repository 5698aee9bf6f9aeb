// Building a 300-element layout from its file: reading, parameter substitution, node creation,
// common attributes, alignment, rows and labels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "framework/NodeMaker.h"

namespace {

// 20 cards of 15 elements each (301 with the root): a card container with a background, a row of three buttons with
// icons and labels, a title and a value label, sprites, a nine-slice and nested containers.
std::string layoutText() {
    std::string xml = "<Container id=\"root\" size=\"-1,-1\">\n";
    // Cards are 120 high and placed 130 apart from an offset of 10, so they leave gaps of 10: card
    // 0 sits at 10, card 1 at 140 and card 19 at 2480.
    for (int card = 0; card < 20; ++card) {
        char buf[2048];
        // Only the printf fields are filled in here: 100%% comes out as 100%, while ${textColor}
        // and ${lineColor} pass through unchanged for the loader to replace from the theme. A card
        // takes well under the 2048 bytes of buf; snprintf would cut a longer one short and leave
        // its tags unclosed, so check the size when adding elements.
        std::snprintf(buf, sizeof buf,
                      "<Container id=\"card_%d\" size=\"700,120\" align=\"top\" offset=\"0,%d\" safeBottom=\"\">\n"
                      "  <Scale9 src=\"bench/panel.png\" rect=\"8,8,8,8\" size=\"100%%,120\" align=\"center\"/>\n"
                      "  <Label id=\"title\" text=\"Card %d\" textSize=\"28\" textColor=\"${textColor}\" align=\"leftTop\" offset=\"20,12\"/>\n"
                      "  <Label id=\"value\" text=\"%d of 300\" light=\"true\" textSize=\"22\" align=\"rightTop\" offset=\"20,14\"/>\n"
                      "  <Sprite src=\"bench/icon.png\" align=\"left\" offset=\"20,0\" scale=\"0.8\"/>\n"
                      "  <Row id=\"buttons\" marginBetween=\"12\" align=\"bottom\" offset=\"0,10\">\n"
                      "    <Button icon=\"bench/icon.png\" text=\"Play\" textSize=\"20\" textAlign=\"horizontal\" textMargin=\"6\"/>\n"
                      "    <Button icon=\"bench/icon.png\" text=\"Share\" textSize=\"20\" textColor=\"#437aee\"/>\n"
                      "    <Button bgColor=\"#20000000\" text=\"More\" textSize=\"20\" bold=\"true\"/>\n"
                      "  </Row>\n"
                      "  <Container align=\"rightBottom\" size=\"40,40\">\n"
                      "    <Sprite src=\"bench/icon.png\" align=\"center\"/>\n"
                      "    <Rect color=\"#80FFFFFF\" size=\"40,4\" align=\"bottom\"/>\n"
                      "  </Container>\n"
                      "  <Line from=\"20,0\" to=\"680,0\" color=\"${lineColor}\"/>\n"
                      "  <Sprite src=\"bench/icon.png\" align=\"rightTop\" scale=\"0.5\"/>\n"
                      "  <Label text=\"New\" textSize=\"16\" align=\"leftBottom\" offset=\"20,50\"/>\n"
                      "</Container>\n",
                      card, 10 + card * 130, card, card * 15);
        xml += buf;
    }
    return xml + "</Container>\n";
}

// Registers a plain white frame under the name that the layout's src attributes use, so the
// benchmark needs no image files.
void addFrame(const std::string& name, int w, int h) {
    // Four bytes per pixel, all 0xff; the cast comes first so that the whole product is computed
    // in size_t. A 24 by 24 frame takes 2304 bytes.
    std::string pixels(static_cast<size_t>(w) * h * 4, '\xff');
    auto* texture = engine::createRef<engine::Texture2D>(reinterpret_cast<const uint8_t*>(pixels.data()), w, h);
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::createRef<engine::SpriteFrame>(texture), name);
}

void BM_LayoutFromFile(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "sudoku_layout_bench.xml").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first build reads it.
    std::ofstream(path) << layoutText();
    addFrame("bench/panel.png", 24, 24);
    addFrame("bench/icon.png", 40, 40);
    // The keys must match the ${...} names in the layout text.
    const nlohmann::json theme = {{"textColor", "#222222"}, {"lineColor", "#DDDDDD"}};
    // One build ahead of the timed loop, used only to count the nodes.
    engine::Node* first = vantor::makeNodeWithXml(nullptr, path, theme);
    size_t count = 0;
    // A std::function because the lambda calls itself by name; the count includes the root.
    std::function<void(engine::Node*)> countNodes = [&](engine::Node* n) {
        ++count;
        for (engine::Node* c : n->getChildren()) countNodes(c);
    };
    if (first) countNodes(first);
    // Nothing may use first after this drain.
    engine::ReleasePool::shared().drain();
    for (auto _ : state) {
        engine::Node* root = vantor::makeNodeWithXml(nullptr, path, theme);
        benchmark::DoNotOptimize(root);
        // Draining stays outside the measured time, yet runs in every iteration so that finished
        // trees do not pile up in the pool.
        state.PauseTiming();
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
    }
    // Stays 0 when the first build returned null, which shows that the timings measured no real
    // layout.
    state.counters["nodes"] = static_cast<double>(count);
    std::filesystem::remove(path);
}
BENCHMARK(BM_LayoutFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
