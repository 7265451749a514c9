// The engine's process-wide state in one place: tests call ResetEngineStatics before each world so that
// no test sees another's log sink, random sequence, clock, assets or stored settings. It sits at the top
// of the engine, beside the component registry, because it reaches into modules that core lies below.
#pragma once

namespace engine {

// Log on with the default sink, Random on its default seed, the clock on system time, no named assets,
// stored settings in a fresh in-memory store, the network not forced either way.
void ResetEngineStatics();

}  // namespace engine
