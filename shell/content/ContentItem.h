#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/resources/ScriptableObject.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItemInfo.h"

// One content item: its description and the content behaviour of its template.
class ContentItem : public Engine::ScriptableObject {
public:
    const std::shared_ptr<ContentItemInfo>& Info() const { return info; }
    const Engine::Ref<ContentAsset>& Asset() const { return asset; }

    std::shared_ptr<ContentItemInfo> info = std::make_shared<ContentItemInfo>();
    Engine::Ref<ContentAsset> asset;
};

// The icons of an item, stored beside it so that screens can show them without loading its template.
class ContentItemIconRef : public Engine::ScriptableObject {
public:
    static constexpr const char* FILE_NAME_POSTFIX = "_iconRef";

    Engine::Ref<Engine::Sprite> Icon;
    Engine::Ref<Engine::Sprite> AlternativeIcon;
    Engine::Ref<Engine::Sprite> AlternativeIcon2;
};
