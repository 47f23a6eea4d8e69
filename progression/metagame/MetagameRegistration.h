#pragma once

// Registers the sweet shop's types: the metagame scene's controller, characters, markers, interior and
// menu. Idempotent.
void RegisterMetagameTypes();
