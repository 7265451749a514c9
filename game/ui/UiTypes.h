// Registers the user-interface component types for scene data.
#pragma once

void RegisterUiTypes();
