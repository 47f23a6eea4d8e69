#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Action.h"
#include "shell/rooms/MetagameRoomContext.h"

// What the box stack asks of the box that ends a won level. The box belongs to a library above the shell;
// it implements this interface, and UIMessages finds its template among the UI config's boxes by it.

// The box of a level finished with stars; it hands a metagame context back when it hides.
class ILevelCompleteBox {
public:
    enum class LevelCompleteBoxType : int32_t { Default = 0, Extra = 1 };
    using HideAction = Engine::Action<std::shared_ptr<MetagameRoomContext>>;

    virtual ~ILevelCompleteBox() = default;
    virtual void Init(int32_t stars, int32_t coins, std::shared_ptr<MetagameRoomContext> context,
                      LevelCompleteBoxType boxType, HideAction onHide) = 0;
};
