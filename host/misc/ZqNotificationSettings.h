/*
 * Holds the textures and text colours used to draw the older notifications, shared through the
 * AssetSingleton base. The public fields carry the values, and read-only accessors hand them out.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/GraphicAssets.h"
#include "framework/singletons/AssetSingleton.h"

namespace Modules::Notification::Obsolete {

// The look of the older notifications: icon and background textures and the text colours.
class ZqNotificationSettings : public Modules::General::AssetSingleton<ZqNotificationSettings> {
public:
    Engine::Ref<Engine::Texture2D> notificationIconTexture;
    Engine::Ref<Engine::Texture2D> viewIconTexture;
    Engine::Ref<Engine::Texture2D> viewBackgroundTexture;
    // Opaque black until something else is set: alpha 255 is full opacity.
    Engine::Color32 titleColor{0, 0, 0, 255};
    Engine::Color32 descriptionColor{0, 0, 0, 255};

    // The texture accessors return references to the fields, so a caller that outlives this object
    // must copy the Ref.
    [[nodiscard]] const Engine::Ref<Engine::Texture2D>& NotificationIconTexture() const { return notificationIconTexture; }
    [[nodiscard]] const Engine::Ref<Engine::Texture2D>& ViewIconTexture() const { return viewIconTexture; }
    [[nodiscard]] const Engine::Ref<Engine::Texture2D>& ViewBackgroundTexture() const { return viewBackgroundTexture; }
    [[nodiscard]] Engine::Color32 TitleColor() const { return titleColor; }
    [[nodiscard]] Engine::Color32 DescriptionColor() const { return descriptionColor; }
};

}  // namespace Modules::Notification::Obsolete
