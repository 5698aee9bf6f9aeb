// The share targets of the platform bridge, with their names and share icons.
#pragma once

#include <cstdint>

// Share target numbers as the Java side reports them; other numbers may arrive and are "others".
enum kSocialPlatform : int32_t {
    kSocialFacebook = 1,
    kSocialInstagram = 2,
    kSocialTwitter = 3,
    kSocialQQ = 10,
    kSocialWechat = 12,
    kSocialWxMoment = 13,
};

// "facebook", "instagram", "twitter", "qq", "wechat", "wx_moment", or "others".
const char* getSocialPlatformName(kSocialPlatform p);
// The share icon of a platform; "share/share.png" for those without one of their own.
const char* getSocialPlatformIcon(kSocialPlatform p);
