#pragma once

// Registers the rooms, their configs and the types they build on, so that rooms are found by class
// name and configs read from their assets. Idempotent.
void RegisterRoomTypes();
