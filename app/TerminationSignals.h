#pragma once

// Ends the program in an orderly way (the data module commits and
// disconnects) when it is asked to terminate (SIGTERM, SIGINT, SIGHUP).
// The database engine reacts to these signals on its own threads by shutting
// itself down under the program's feet, after which closing the connection
// hangs; so the signals are blocked in every thread before the engine starts
// and read by the event loop instead.

// First thing in main, before any thread exists.
void blockTerminationSignals();
// Once the application object exists. A signal ends every event loop
// running, a message box's or a dialog's too, and no new one runs until
// the end: main then goes to its usual end.
void quitOnTerminationSignals();
// Whether a termination signal has come.
bool terminationRequested();
