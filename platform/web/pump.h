#pragma once
// What the page's host asks of the web pump beyond platform/pump.h.
namespace platform {

// Called by every dispatch of the pump while the engine runs; the page's host uses it to end a run's
// time slice (by a pause request), so that the page's own events get their turn.
void SetPumpHook(void (*hook)(void* context), void* context);

}  // namespace platform
