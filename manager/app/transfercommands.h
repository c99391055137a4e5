#pragma once
// The main window's transfer commands, each in the common frame of a command: the job runner
// program, an add-in program, the AI code table, any data file, and receiving data.
#include <QString>

class TMainForm;

namespace transfercommands {

// Extensions "データ送信" never sends (whole extensions, upper case, with the dot).
bool isUnsendableExtension(const QString &extension);

void ZelPrgBtnClick(TMainForm &form);
void AddinProgBtnClick(TMainForm &form);
void AiCdTblBtnClick(TMainForm &form);
void SendBtnClick(TMainForm &form);
void RcvBtnClick(TMainForm &form);

} // namespace transfercommands
