#pragma once
// The open-file dialog a send request shows when it was given a folder without a file name.

// Makes the send requests ask through FileDialogs::current(). Called once at program start.
void installSendFileDialog();
