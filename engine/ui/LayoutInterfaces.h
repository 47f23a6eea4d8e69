#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace Engine {

// What a component tells the layout about the size its object wants. Sizes below 0 mean "no opinion"; among
// the elements of one object the highest layoutPriority with an opinion decides. The inputs are computed
// before they are read: horizontally for the whole tree, then vertically (a text's height follows its width).
class ILayoutElement : public virtual Object {
public:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int32_t layoutPriority() const = 0;
};

// A component that sets rectangles: its children's (a layout group) or its own (a size fitter).
class ILayoutController : public virtual Object {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets the rectangles of its object's children.
class ILayoutGroup : public virtual ILayoutController {};

// Sets its own object's rectangle; runs before the groups of the same object.
class ILayoutSelfController : public virtual ILayoutController {};

// An object whose element ignores the layout is left where it is by its parent's group.
class ILayoutIgnorer : public virtual Object {
public:
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine
