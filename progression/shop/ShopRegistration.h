#pragma once

// Registers the shop's types (its cells, pages, page dots and scroll) and those of the libraries below.
void RegisterShopTypes();
