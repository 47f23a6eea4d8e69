#pragma once

// Registers the finish's props, view variants and toppings.
void RegisterFinishTypes();
