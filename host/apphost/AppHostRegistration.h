#pragma once

// Registers the application host's types: the host and its contracts, plugins and lifecycle handlers.
void RegisterAppHostTypes();
