#pragma once
// The terminal's screen for a job: the screen of its mode, and for the data-entry modes the page
// that holds the current item, its items drawn with their labels, colours and data lines. The job
// is only read.
#include "manager/model/datatype.h"
#include "common/terminal/termscreen.h"
#include "manager/preview/termvalues.h"

// The item the job editor shows in the job.
TTermItem editorItem(const TKoSelect &shown);

// The screen for this job, this item, these values. Counts, indices, maxima and widths outside
// their ranges are limited: any job read from a file gives a screen.
TTermScreen DspTermPanel(const TGyData &job, TTermItem current, const TermValues &values);
// The job editor's preview: the item shown (the first data item unless given), the samples.
TTermScreen DspTermPanel(const TGyData &job, const TKoSelect &shown = {});

// Draws one item: its label on K(slot + 1) at half-line y, its data lines one line lower on the
// text lines from dataLine on; dataLine moves past the lines used. Slots and text lines that do
// not exist are not drawn.
void DspTermP0(TTermScreen &screen, const TKoData &item, const QList<TTermData> &data, int y,
               int &dataLine, int slot);
