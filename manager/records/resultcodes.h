#pragma once
// Result codes of a transfer: the request layer's checks and the worker's outcome. The placing of a
// received file reports in them too.
namespace comresult {
constexpr int Ok = 0;
constexpr int Cancelled = 1;      // a file choice cancelled, handle -1, or the port closed while idle
constexpr int Stopped = 2;        // the stop button, or the terminal cancelled
constexpr int BadHandle = 3;
constexpr int NotReady = 4;       // library not initialised, or a transfer is already running
constexpr int FolderMissing = 5;
constexpr int FileMissing = 6;
constexpr int BadWidths = 7;
constexpr int BadTermName = 8;
constexpr int EmptyFile = 9;
constexpr int FileAccess = 12;
constexpr int Timeout = 13;
constexpr int RetryError = 14;
constexpr int BadFld = 15;
constexpr int DataError = 16;
constexpr int ReadError = 17;
constexpr int WriteError = 18;
} // namespace comresult
