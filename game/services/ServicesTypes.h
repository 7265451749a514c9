// Registers the services' component types for scene data.
#pragma once

void RegisterServicesTypes();
