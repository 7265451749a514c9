// Registers the shop's component types and data asset kinds for scene and content data.
#pragma once

// SkinCharacterController and characterskin as components; DataShopSkin and DataTextureSkin as data
// asset kinds. Calling it again is harmless.
void RegisterShopTypes();
