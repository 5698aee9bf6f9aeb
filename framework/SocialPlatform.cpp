// Names and icons of the share targets.
#include "framework/SocialPlatform.h"

// Maps share target numbers to fixed strings, with a default for numbers outside the enum.
const char* getSocialPlatformName(kSocialPlatform p) {
    // Switching on the integer lets a number without an enumerator, such as 7, reach the default.
    switch (static_cast<int32_t>(p)) {
        case kSocialFacebook: return "facebook";
        case kSocialInstagram: return "instagram";
        case kSocialTwitter: return "twitter";
        case kSocialQQ: return "qq";
        case kSocialWechat: return "wechat";
        case kSocialWxMoment: return "wx_moment";
        default: return "others";
    }
}

const char* getSocialPlatformIcon(kSocialPlatform p) {
    // Instagram has no case here, so 2 gives the generic icon.
    switch (static_cast<int32_t>(p)) {
        case kSocialFacebook: return "share/fb.png";
        case kSocialTwitter: return "share/twitter.png";
        case kSocialQQ: return "share/qq.png";
        case kSocialWechat: return "share/wx_chat.png";
        case kSocialWxMoment: return "share/wx_moment.png";
        default: return "share/share.png";
    }
}
