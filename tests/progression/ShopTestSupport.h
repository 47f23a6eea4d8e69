/*
 * Builds a working shop scroll out of bare engine objects on top of the metagame fixture, so that
 * tests can drive ShopItemsScroll without a prefab. Set-up first brings up the base fixture, then
 * makes the tab, view, page template, dots and touch blocker, and wires them into a scroll whose
 * object is inactive until the last field is set. Tests feed it with made-up items or catalogue
 * records, play frames, and read the outcome from the active state of images and page dots. The
 * handles kept as members all come from that one build.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MetagameTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "progression/ProgressionState.h"
#include "progression/shop/ShopItemsScroll.h"
#include "shell/env/GameplayRules.h"

namespace ShopTest {

using AssetType = ContentAsset::AssetType;

// The game over its shipped data with a shop scroll built in code: a 900 × 900 tab, pages of 3 × 3 cells
// from a page template, and the page dots.
class ShopScrollFixture : public MetagameTest::MetagameFixture {
protected:
    // A derived fixture that overrides this must call it, or `scroll`, `tab`, `pageTemplate` and
    // `blocker` stay empty.
    void SetUp() override {
        MetagameFixture::SetUp();
        BuildScroll();
    }

    // A null parent leaves the object at the root, as for the tab and the two templates. The
    // result is a plain reference; callers that keep the object turn it into a handle with
    // Engine::RefTo.
    static Engine::RectTransform& Rect(const std::string& name, Engine::Transform* parent,
                                       Engine::Vector2 size) {
        auto object = Engine::GameObject::Create(name);
        auto rect = object->AddComponent<Engine::RectTransform>();
        if (parent != nullptr) {
            rect->SetParent(parent, false);
        }
        rect->SetSizeDelta(size);
        return *rect;
    }

    // A cell with its images, frame and button.
    static Engine::Ref<ShopItem> Cell(Engine::Transform& page, int index) {
        Engine::RectTransform& rect = Rect("Cell" + std::to_string(index), &page, {200, 200});
        auto cell = rect.gameObject().AddComponent<ShopItem>();
        cell->background = rect.gameObject().AddComponent<Engine::Image>();
        cell->button = rect.gameObject().AddComponent<Engine::Button>();
        // Each icon sits on a child object of its own, so one can be switched without the others.
        // The background and button share the cell's own object instead.
        cell->unknownItemIcon = Rect("Unknown", &rect, {100, 100}).gameObject().AddComponent<Engine::Image>();
        cell->itemIcon = Rect("Icon", &rect, {100, 100}).gameObject().AddComponent<Engine::Image>();
        cell->newIcon = Rect("New", &rect, {20, 20}).gameObject().AddComponent<Engine::Image>();
        cell->selectedFrame = Engine::RefTo(&Rect("Frame", &rect, {200, 200}).gameObject());
        return cell;
    }

    void BuildScroll() {
        tab = Engine::RefTo(&Rect("Tab", nullptr, {900, 900}));
        Engine::RectTransform& view = Rect("View", tab.Get(), {900, 900});
        Engine::RectTransform& content = Rect("Pages", &view, {900, 800});
        Engine::RectTransform& size = Rect("GridRect", tab.Get(), {800, 800});
        Engine::RectTransform& dots = Rect("Dots", tab.Get(), {300, 40});
        Engine::RectTransform& dot = Rect("DotTemplate", nullptr, {20, 20});
        auto dotTemplate = dot.gameObject().AddComponent<PageDot>();
        dotTemplate->icon = dot.gameObject().AddComponent<Engine::Image>();

        // The page template has no parent, so it is not laid out among the pages under the
        // content.
        Engine::RectTransform& pageRect = Rect("PageTemplate", nullptr, {800, 800});
        pageTemplate = pageRect.gameObject().AddComponent<ShopItemsGrid>();
        pageTemplate->gridLayout = pageRect.gameObject().AddComponent<Engine::GridLayoutGroup>();
        // Matches the size that Cell gives its rect. Three cells take 600 of the page's 800 on
        // each axis, which leaves 200 for gaps and margins.
        pageTemplate->gridLayout->SetCellSize({200, 200});
        // The cells enter availableItems in index order, 0 to 8.
        for (int i = 0; i < 9; ++i) {
            pageTemplate->availableItems.push_back(Cell(pageRect, i));
        }

        auto scrollObject = Engine::RefTo(&view.gameObject());
        auto scrollView = scrollObject->AddComponent<Engine::ScrollRect>();
        scrollView->SetContent(Engine::RefTo(&content));
        scrollView->SetViewport(Engine::RefTo(&view));
        scrollView->SetVertical(false);
        scrollView->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
        auto handler = scrollObject->AddComponent<ScrollRectHandler>();
        blocker = Engine::RefTo(&Rect("Blocker", tab.Get(), {900, 900}).gameObject());
        // Starts switched off, so a test that finds it active knows something turned it on after
        // the build.
        blocker->SetActive(false);

        auto pages = dots.gameObject().AddComponent<PagesHandler>();
        pages->pageDotTemplate = dotTemplate;

        auto holder = Engine::GameObject::Create("Scroll");
        // Kept inactive while the fields are filled, so whatever the component does on activation
        // finds its template, layout and rects already in place. Activating the holder has to stay
        // after the last assignment.
        holder->SetActive(false);
        scroll = holder->AddComponent<ShopItemsScroll>();
        scroll->shopGridTemplate = pageTemplate;
        scroll->pagesHandler = pages;
        scroll->gridsLayout = content.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
        scroll->gridRect = Engine::RefTo(&size);
        scroll->tabRect = tab;
        scroll->scrollRect = scrollView;
        scroll->scrollRectHandler = handler;
        scroll->touchBlocker = blocker;
        holder->SetActive(true);
        // Run after the scroll has been activated, so the template ends up active whatever state
        // that activation left it in.
        pageRect.gameObject().SetActive(false);
        pageRect.gameObject().SetActive(true);
    }

    // Made-up items of one kind, in order.
    static std::vector<std::shared_ptr<ContentItemInfo>> Items(int count, AssetType kind = AssetType::Valve) {
        std::vector<std::shared_ptr<ContentItemInfo>> items;
        for (int i = 0; i < count; ++i) {
            // A count of 3 gives item0, item1 and item2 with orders 0, 1 and 2; a count of 0 gives
            // an empty list. The other fields keep their defaults, and nothing is registered with
            // the content manager.
            auto info = std::make_shared<ContentItemInfo>();
            info->name = "item" + std::to_string(i);
            info->assetType = kind;
            info->order = i;
            items.push_back(info);
        }
        return items;
    }

    // The catalogue's records of a kind, in order.
    static std::vector<std::shared_ptr<ContentItemInfo>> Catalogue(AssetType kind) {
        return TheEnv().Content()->GetAvailableInfos(kind);
    }

    // Reads the image object's own switch and ignores its parents, so an icon on a hidden page can
    // still count as shown.
    static bool Shown(const Engine::Ref<Engine::Image>& image) { return image->gameObject().activeSelf(); }

    // Returns a count rather than a yes or no, so a test can tell one highlighted dot from none or
    // from several.
    int DotsActive() const {
        int active = 0;
        for (const auto& dot : scroll->pagesHandler->ActivePages()) {
            active += dot->State() == PageDot::PageDotState::Active ? 1 : 0;
        }
        return active;
    }

    // Plays frames until the scroll rests (no snap running), at most `seconds`.
    static void Settle(double seconds = 3.0) { MetagameFixture::Play(seconds); }

    Engine::Ref<Engine::RectTransform> tab;
    Engine::Ref<ShopItemsGrid> pageTemplate;
    Engine::Ref<ShopItemsScroll> scroll;
    Engine::Ref<Engine::GameObject> blocker;
};

}  // namespace ShopTest
