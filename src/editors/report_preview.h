#pragma once
// Print Preview of the device profile; printing (to a printer or a PDF file)
// is done from the preview.

#include "core/report_values.h"

class QWidget;

// Qt's PDF printer is always there, so a preview can always be printed.
bool PrintPreviewAvailable();

// Lays the base report out and shows it in a preview window, fitted to width.
void ActPrntPrevExecute(QWidget* parent, const ReportContext& ctx);
