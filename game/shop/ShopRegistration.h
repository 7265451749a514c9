// Registers the shop's component types and data asset kinds for scene and content data.
#pragma once

// The preview's dressers, the shop screen, its tabs, pages, dots and cells as components; DataShopSkin and
// DataTextureSkin as data asset kinds. Calling it again is harmless.
void RegisterShopTypes();
