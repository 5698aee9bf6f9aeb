// Localised image names looked up in the sprite-frame cache.
#include "framework/LocalizedImage.h"

#include "engine/render/SpriteFrameCache.h"
#include "framework/Language.h"

namespace vantor {

std::string getLocalizedImage(const std::string& name) {
    static const std::string kEnglishSuffix = "_en.png";
    if (name.size() < kEnglishSuffix.size() ||
        name.compare(name.size() - kEnglishSuffix.size(), kEnglishSuffix.size(), kEnglishSuffix) != 0)
        return name;
    // Keep the underscore, replace "en.png".
    std::string candidate = name.substr(0, name.size() - 6) + getLanguageCode() + ".png";
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(candidate)) return candidate;
    return name;
}

}  // namespace vantor
