#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "shell/content/ContentItemsLibrary.h"
#include "shell/content/InteriorObjectAsset.h"

// Marks one slot of the interior in the scene; consumed when the interior is built.
class ConstructionPlaceholder : public Engine::Behaviour {
public:
    const std::string& Subcategory() const { return subcategory; }

    std::string subcategory;
};

// One slot of the interior at run time: where its piece stands and which piece it shows.
class PlaceholderInfo : public std::enable_shared_from_this<PlaceholderInfo> {
public:
    using Element = ContentItemsLibrary::Element;

    explicit PlaceholderInfo(const ConstructionPlaceholder& placeholder);

    const std::string& SubCategory() const { return subCategory; }
    Engine::Vector3 Position() const { return position; }
    Engine::Quaternion Rotation() const { return rotation; }
    const Engine::Ref<Engine::Transform>& Parent() const { return parent; }
    const Engine::Ref<InteriorObjectAsset>& InteriorObject() const { return interiorObject; }
    const Element& CurrentGradeElement() const { return currentGradeElement; }

    // Replaces the piece by the one of gradeElement when the slot shows none or a lower order; onFinish
    // (may be none) runs exactly once, after the new piece's creating animation or at once.
    void UpgradeTo(const Element& gradeElement, Engine::Action<> onFinish, bool withAnimations);
    void DestroyInteriorObject();
    // onFinish runs once the piece has shrunk away and is destroyed, or at once without a piece.
    void DestroyInteriorObjectWithAnimation(Engine::Action<> onFinish);

private:
    // Loads and places the entry's piece; none (logged) when its item cannot be loaded.
    void PlacePiece(const Element& gradeElement);

    std::string subCategory;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Ref<Engine::Transform> parent;
    Engine::Ref<InteriorObjectAsset> interiorObject;
    Element currentGradeElement;
};

// Builds the sweet shop's interior: for grade g every slot shows, among the catalogue's interior pieces
// of its subcategory, the one with the highest order not above g. The slots are the placeholders under
// this object.
class MetagameRoomConstructor : public Engine::Behaviour {
public:
    using Element = ContentItemsLibrary::Element;

    // Collects the slots, applies the balance's fixed grade when it has one, and shows the current
    // grade's pieces without animation.
    void Construct();
    // Brings every slot to the current grade's piece; onFinish (may be none) runs once every slot is
    // done, also when no slot has anything to show.
    void UpToGrade(Engine::Action<> onFinish, bool withAnimations);
    // The highest order of the interior pieces; 0 without any.
    int32_t GetMaxGradeLevel() const;
    int32_t GetLastGradeLevel() const;
    // The slots by name, made from the placeholders (whose objects are destroyed). Two placeholders of
    // one name throw Engine::ArgumentException.
    std::map<std::string, std::shared_ptr<PlaceholderInfo>> CollectPivots();

    std::map<std::string, std::shared_ptr<PlaceholderInfo>> pivots;
    // Sorted by order.
    std::vector<Element> contentElements;
};
