#pragma once
// The open-file dialog a send request shows when it was given a folder without a file name.
#include "manager/comm/requests.h"

// Asks through the installed FileDialogs. The manager installs one at program start.
class SendFileDialog final : public SendFileChooser {
public:
    QString choose(const QString &startFolder) override;
};
