/*
 * Keeps the pause flag and lets two suspensions, which may overlap, borrow it. Only
 * SetIsGameplayActive raises the writes counter; suspensions change the flag through Store, so
 * comparing counts at the end shows whether a writer intervened.
 */
#include "shell/rooms/GameplayControllerBase.h"

GameplayControllerBase::SuspensionRecord GameplayControllerBase::background{};
GameplayControllerBase::SuspensionRecord GameplayControllerBase::ad{};

void GameplayControllerBase::SetIsGameplayActive(bool value) {
    Store(value);
    ++writes;
}

void GameplayControllerBase::Store(bool value) {
    previousGameplayActiveValue = isGameplayActive;
    isGameplayActive = value;
}

GameplayControllerBase::SuspensionRecord& GameplayControllerBase::Record(Suspension suspension) {
    return suspension == Suspension::Background ? background : ad;
}

void GameplayControllerBase::BeginSuspension(Suspension suspension) {
    SuspensionRecord& record = Record(suspension);
    // A repeated begin would save the false stored by the first one and lose the value to give
    // back.
    if (record.running) {
        return;
    }
    record.running = true;
    record.savedValue = isGameplayActive;
    record.writesAtBegin = writes;
    record.order = ++begins;
    Store(false);
}

void GameplayControllerBase::EndSuspension(Suspension suspension) {
    SuspensionRecord& record = Record(suspension);
    if (!record.running) {
        return;
    }
    record.running = false;
    if (writes != record.writesAtBegin) {
        // A writer decided meanwhile; its value stands.
        return;
    }
    SuspensionRecord& other =
        Record(suspension == Suspension::Background ? Suspension::Ad : Suspension::Background);
    // Say Background begins while the flag is true, then Ad begins and saves false. If Background
    // ends first, it hands true to Ad, and the flag stays false until Ad ends.
    if (other.running && other.order > record.order) {
        // The other suspension began under this one and saw the paused flag: it now gives back what this
        // one paused, when it ends.
        other.savedValue = record.savedValue;
        return;
    }
    // If the other suspension began earlier and still runs, the saved value is its false, so the
    // level stays paused.
    Store(record.savedValue);
}

bool GameplayControllerBase::IsSuspended(Suspension suspension) {
    return Record(suspension).running;
}

void GameplayControllerBase::ResetPauseFlag() {
    isGameplayActive = false;
    previousGameplayActiveValue = false;
    writes = 0;
    begins = 0;
    background = {};
    ad = {};
}
