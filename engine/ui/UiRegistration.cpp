/*
 * Describes the UI types to the type registry through chains of builder calls, which give a type
 * its name and then its base, interfaces, constructor and fields, or an enum's named values.
 * RegisterUiTypes runs the scene and resource registrations, then RegisterInterfaces, then adds
 * assets, enums, records and components, with UI base classes ahead of the classes derived from
 * them. Fields are bound by pointer to member, so they reach the data directly and not through
 * setters such as Toggle::SetIsOn. The quoted names are what scene and template files refer to, so
 * renaming one affects those files.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/ResourceRegistration.h"
#include "engine/scene/SceneRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

namespace {

// The interfaces can be registered in a helper outside RegisterUiTypes because no private member
// is named here. IEventSystemHandler and ILayoutController come before the interfaces that extend
// them, and the whole set comes before the classes that list them through Interface. A new handler
// interface needs an entry here as well as a mention in the chain of the class that implements it.
void RegisterInterfaces() {
    TypeRegistry::Register<IEventSystemHandler>("Engine", "IEventSystemHandler").AsInterface();
    TypeRegistry::Register<IPointerEnterHandler>("Engine", "IPointerEnterHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IPointerExitHandler>("Engine", "IPointerExitHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IPointerDownHandler>("Engine", "IPointerDownHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IPointerUpHandler>("Engine", "IPointerUpHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IPointerClickHandler>("Engine", "IPointerClickHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IInitializePotentialDragHandler>("Engine", "IInitializePotentialDragHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IBeginDragHandler>("Engine", "IBeginDragHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IDragHandler>("Engine", "IDragHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    TypeRegistry::Register<IEndDragHandler>("Engine", "IEndDragHandler")
        .Interface<IEventSystemHandler>()
        .AsInterface();
    // From here on the interfaces are outside the event handler family. ILayoutGroup and
    // ILayoutSelfController share ILayoutController as their parent, so LayoutGroup and
    // ContentSizeFitter name just the narrower interface in their own chains.
    TypeRegistry::Register<ICanvasRaycastFilter>("Engine", "ICanvasRaycastFilter").AsInterface();
    TypeRegistry::Register<ILayoutElement>("Engine", "ILayoutElement").AsInterface();
    TypeRegistry::Register<ILayoutController>("Engine", "ILayoutController").AsInterface();
    TypeRegistry::Register<ILayoutGroup>("Engine", "ILayoutGroup")
        .Interface<ILayoutController>()
        .AsInterface();
    TypeRegistry::Register<ILayoutSelfController>("Engine", "ILayoutSelfController")
        .Interface<ILayoutController>()
        .AsInterface();
    TypeRegistry::Register<ILayoutIgnorer>("Engine", "ILayoutIgnorer").AsInterface();
}

}  // namespace

// Friendship is what lets this function take the address of private members: Toggle and
// ToggleGroup, for instance, declare RegisterUiTypes a friend. Chains that name such members have
// to stay in this function body, as they would not compile in a helper in the unnamed namespace. A
// new class with private fields needs the same friend declaration.
void RegisterUiTypes() {
    // The chains below build on types from outside engine/ui, such as Behaviour from engine/scene,
    // so the scene and resource registrations run before any UI type is added.
    RegisterSceneTypes();
    RegisterResourceTypes();
    RegisterInterfaces();
    // Each enumerator is paired with its text by hand, so one added to the enum has no name in the
    // registry until a Value call is added as well. The compiler checks the enumerator but not the
    // spelling of the string.
    TypeRegistry::Register<TextureWrapMode>("Engine", "TextureWrapMode")
        .Value("Repeat", TextureWrapMode::Repeat)
        .Value("Clamp", TextureWrapMode::Clamp)
        .Value("Mirror", TextureWrapMode::Mirror)
        .Value("MirrorOnce", TextureWrapMode::MirrorOnce);
    // Just the dimensions and the wrap mode are fields, so a texture described through the
    // registry carries no pixel data.
    TypeRegistry::Register<Texture2D>("Engine", "Texture2D")
        .Base<Object>()
        .Constructor<>()
        .Field("width", &Texture2D::width_)
        .Field("height", &Texture2D::height_)
        .Field("wrapMode", &Texture2D::wrapMode_);
    // The rectangle given to Sprite::Create appears here as offset and size, which is how the
    // sprite stores it: a rectangle at (8, 16) measuring 32 by 24 corresponds to offset (8, 16)
    // and size (32, 24). A sprite made from this description uses the default constructor and the
    // fields, and does not pass through Create.
    TypeRegistry::Register<Sprite>("Engine", "Sprite")
        .Base<Object>()
        .Constructor<>()
        .Field("texture", &Sprite::texture_)
        .Field("offset", &Sprite::offset_)
        .Field("size", &Sprite::size_)
        .Field("pivot", &Sprite::pivot_)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_)
        .Field("border", &Sprite::border_);
    TypeRegistry::Register<Font>("Engine", "Font")
        .Base<Object>()
        .Constructor<>()
        .Field("characterWidth", &Font::characterWidth_)
        .Field("lineHeight", &Font::lineHeight_);

    TypeRegistry::Register<RenderMode>("Engine", "RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
    // The numbers behind these names carry meaning: AlignmentOnAxis takes the column from value %
    // 3 and the row from value / 3. LowerCenter is 7, which gives column 1 and row 2, hence 0.5
    // across and 1 down. Reordering the enum would keep these names valid but move what they
    // align.
    TypeRegistry::Register<TextAnchor>("Engine", "TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    // The two wrap enums share the name Overflow but differ in the alternative, Wrap for the
    // horizontal one and Truncate for the vertical one, so their names are not interchangeable.
    TypeRegistry::Register<HorizontalWrapMode>("Engine", "HorizontalWrapMode")
        .Value("Wrap", HorizontalWrapMode::Wrap)
        .Value("Overflow", HorizontalWrapMode::Overflow);
    TypeRegistry::Register<VerticalWrapMode>("Engine", "VerticalWrapMode")
        .Value("Truncate", VerticalWrapMode::Truncate)
        .Value("Overflow", VerticalWrapMode::Overflow);
    // RectOffset and the ColorBlock below are registered for their fields alone, with neither a
    // base nor a constructor call.
    TypeRegistry::Register<RectOffset>("Engine", "RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    TypeRegistry::Register<ColorBlock>("Engine", "ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    // The key scaleFactor is bound to ownScaleFactor_, the one place in this function where key
    // and member differ by more than a trailing underscore. Files depend on the key, so a change
    // to the member's name should leave the string as it is.
    TypeRegistry::Register<Canvas>("Engine", "Canvas")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("renderMode", &Canvas::renderMode_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("worldCameraDepth", &Canvas::worldCameraDepth_)
        .Field("worldCamera", &Canvas::worldCamera_)
        .Field("scaleFactor", &Canvas::ownScaleFactor_)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
    // The names scaleFactor and referencePixelsPerUnit occur on Canvas too. They are bound to
    // separate members of separate components, so setting one here does not by itself write the
    // other.
    TypeRegistry::Register<CanvasScaler>("Engine", "CanvasScaler")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
    // RegisterNested takes the owning class as its second type argument and just the short name as
    // text, which ties general names such as Type, Axis or Direction to one class. In this
    // function an owner is registered ahead of its nested enums.
    TypeRegistry::RegisterNested<CanvasScaler::ScaleMode, CanvasScaler>("ScaleMode")
        .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
    TypeRegistry::RegisterNested<CanvasScaler::ScreenMatchMode, CanvasScaler>("ScreenMatchMode")
        .Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
    // CanvasGroup is listed as a raycast filter, as Mask and RectMask2D are further down, although
    // none of the three derives from Graphic.
    TypeRegistry::Register<CanvasGroup>("Engine", "CanvasGroup")
        .Base<Behaviour>()
        .Interface<ICanvasRaycastFilter>()
        .Constructor<>()
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    TypeRegistry::Register<EventSystem>("Engine", "EventSystem")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
    // There is no constructor call here, so the registry is given no way to create a bare Graphic;
    // it serves as the base of Image and Text. Its colour, raycast and material fields are listed
    // once here and not repeated in those two chains.
    TypeRegistry::Register<Graphic>("Engine", "Graphic")
        .Base<Behaviour>()
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::material_);
    TypeRegistry::Register<Image>("Engine", "Image")
        .Base<Graphic>()
        .Interface<ILayoutElement>()
        .Constructor<>()
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillOrigin", &Image::fillOrigin_);
    TypeRegistry::RegisterNested<Image::Type, Image>("Type")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
    TypeRegistry::RegisterNested<Image::FillMethod, Image>("FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
    // ILayoutElement is named here and on Image because Graphic's own chain does not include it. A
    // new graphic that should report layout sizes has to list it for itself.
    TypeRegistry::Register<Text>("Engine", "Text")
        .Base<Graphic>()
        .Interface<ILayoutElement>()
        .Constructor<>()
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("alignment", &Text::alignment_)
        .Field("supportRichText", &Text::supportRichText_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit_)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize_)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize_);
    TypeRegistry::Register<Mask>("Engine", "Mask")
        .Base<Behaviour>()
        .Interface<ICanvasRaycastFilter>()
        .Constructor<>()
        .Field("showMaskGraphic", &Mask::showMaskGraphic_);
    TypeRegistry::Register<RectMask2D>("Engine", "RectMask2D")
        .Base<Behaviour>()
        .Interface<ICanvasRaycastFilter>()
        .Constructor<>()
        .Field("padding", &RectMask2D::padding_);
    // Also registered without a constructor, as the common base of Button, Toggle and Slider. It
    // covers press, release, enter and exit but not clicks, so Button and Toggle add
    // IPointerClickHandler themselves. The interactable flag stored here is part of what
    // Toggle::OnPointerClick depends on through IsInteractable.
    TypeRegistry::Register<Selectable>("Engine", "Selectable")
        .Base<Behaviour>()
        .Interface<IPointerDownHandler>()
        .Interface<IPointerUpHandler>()
        .Interface<IPointerEnterHandler>()
        .Interface<IPointerExitHandler>()
        .Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("colors", &Selectable::colors_)
        .Field("targetGraphic", &Selectable::targetGraphic_);
    TypeRegistry::RegisterNested<Selectable::Transition, Selectable>("Transition")
        .Value("None", Selectable::Transition::None)
        .Value("ColorTint", Selectable::Transition::ColorTint);
    TypeRegistry::Register<Button>("Engine", "Button")
        .Base<Selectable>()
        .Interface<IPointerClickHandler>()
        .Constructor<>();
    // The member list toggles_ is left out because it is rebuilt at run time, when toggles are
    // enabled and call RegisterToggle. Membership is authored from the other side, in the group
    // field of Toggle.
    TypeRegistry::Register<ToggleGroup>("Engine", "ToggleGroup")
        .Base<Behaviour>()
        .Constructor<>()
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
    // Writing isOn through its field raises no onValueChanged and tells no group. Toggle::OnEnable
    // brings things into line afterwards: it joins the group, which switches the others off if
    // this toggle is on, and then sets the graphic. joined_ is run-time state and gets no field. A
    // toggle whose isOn is not set starts on, because the member is initialised to true.
    TypeRegistry::Register<Toggle>("Engine", "Toggle")
        .Base<Selectable>()
        .Interface<IPointerClickHandler>()
        .Constructor<>()
        .Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("graphic", &Toggle::graphic_)
        .Field("toggleTransition", &Toggle::toggleTransition_);
    TypeRegistry::RegisterNested<Toggle::ToggleTransition, Toggle>("ToggleTransition")
        .Value("None", Toggle::ToggleTransition::None)
        .Value("Fade", Toggle::ToggleTransition::Fade);
    // Slider adds the potential-drag and drag interfaces to those of Selectable, but no click,
    // begin-drag or end-drag interface. A press reaches it through the IPointerDownHandler that
    // Selectable already lists.
    TypeRegistry::Register<Slider>("Engine", "Slider")
        .Base<Selectable>()
        .Interface<IInitializePotentialDragHandler>()
        .Interface<IDragHandler>()
        .Constructor<>()
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_);
    TypeRegistry::RegisterNested<Slider::Direction, Slider>("Direction")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
    // Unlike Slider, this derives straight from Behaviour, so it has no interactable flag or
    // colour transition from Selectable. It lists all four drag interfaces, including the begin
    // and end steps that Slider leaves out.
    TypeRegistry::Register<ScrollRect>("Engine", "ScrollRect")
        .Base<Behaviour>()
        .Interface<IInitializePotentialDragHandler>()
        .Interface<IBeginDragHandler>()
        .Interface<IDragHandler>()
        .Interface<IEndDragHandler>()
        .Constructor<>()
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_);
    TypeRegistry::RegisterNested<ScrollRect::MovementType, ScrollRect>("MovementType")
        .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
        .Value("Elastic", ScrollRect::MovementType::Elastic)
        .Value("Clamped", ScrollRect::MovementType::Clamped);
    // ILayoutIgnorer is listed in this chain alone, next to the ignoreLayout field. The size
    // fields come in minimum, preferred and flexible pairs, one for each axis.
    TypeRegistry::Register<LayoutElement>("Engine", "LayoutElement")
        .Base<Behaviour>()
        .Interface<ILayoutElement>()
        .Interface<ILayoutIgnorer>()
        .Constructor<>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);
    // A group is both an ILayoutElement, measured by its own parent, and an ILayoutGroup, which is
    // how groups can be nested. It has no constructor call, and the padding and childAlignment
    // listed here are shared by the row, column and grid groups.
    TypeRegistry::Register<LayoutGroup>("Engine", "LayoutGroup")
        .Base<Behaviour>()
        .Interface<ILayoutElement>()
        .Interface<ILayoutGroup>()
        .Field("padding", &LayoutGroup::padding_)
        .Field("childAlignment", &LayoutGroup::childAlignment_);
    // A second base without a constructor call. It holds the fields that rows and columns have in
    // common, which is why the two chains that follow add a constructor and nothing else.
    TypeRegistry::Register<HorizontalOrVerticalLayoutGroup>("Engine", "HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
    TypeRegistry::Register<HorizontalLayoutGroup>("Engine", "HorizontalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>()
        .Constructor<>();
    TypeRegistry::Register<VerticalLayoutGroup>("Engine", "VerticalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>()
        .Constructor<>();
    // The grid derives from LayoutGroup directly, so it has none of the child expand and control
    // fields of rows and columns. Its spacing is a member of its own, separate from the one in
    // HorizontalOrVerticalLayoutGroup.
    TypeRegistry::Register<GridLayoutGroup>("Engine", "GridLayoutGroup")
        .Base<LayoutGroup>()
        .Constructor<>()
        .Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);
    TypeRegistry::RegisterNested<GridLayoutGroup::Corner, GridLayoutGroup>("Corner")
        .Value("UpperLeft", GridLayoutGroup::Corner::UpperLeft)
        .Value("UpperRight", GridLayoutGroup::Corner::UpperRight)
        .Value("LowerLeft", GridLayoutGroup::Corner::LowerLeft)
        .Value("LowerRight", GridLayoutGroup::Corner::LowerRight);
    TypeRegistry::RegisterNested<GridLayoutGroup::Axis, GridLayoutGroup>("Axis")
        .Value("Horizontal", GridLayoutGroup::Axis::Horizontal)
        .Value("Vertical", GridLayoutGroup::Axis::Vertical);
    TypeRegistry::RegisterNested<GridLayoutGroup::Constraint, GridLayoutGroup>("Constraint")
        .Value("Flexible", GridLayoutGroup::Constraint::Flexible)
        .Value("FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount)
        .Value("FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount);
    // This is a self controller and not a layout group, so it takes its place beside a group or
    // graphic and has no padding or alignment fields. The two axes have separate fit fields and
    // can be set independently.
    TypeRegistry::Register<ContentSizeFitter>("Engine", "ContentSizeFitter")
        .Base<Behaviour>()
        .Interface<ILayoutSelfController>()
        .Constructor<>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
        .Field("verticalFit", &ContentSizeFitter::verticalFit_);
    TypeRegistry::RegisterNested<ContentSizeFitter::FitMode, ContentSizeFitter>("FitMode")
        .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
        .Value("MinSize", ContentSizeFitter::FitMode::MinSize)
        .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize);
}

}  // namespace Engine
