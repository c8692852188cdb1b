/*
 * Builds the base report's item layout once and shows it in Qt's print preview dialog on an A4
 * high-resolution printer. The preview repaints by drawing that same layout whenever it asks for
 * pages, including when it prints.
 */
#include "editors/report_preview.h"

#include "editors/report_layout.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

bool PrintPreviewAvailable()
{
    return true;
}

void ActPrntPrevExecute(QWidget* parent, const ReportContext& ctx)
{
    const ReportDocument doc = LayoutBaseReport(ctx);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("frCompositeReport1"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* p) { PaintReport(*p, doc); });
    // The widget is looked up as a child because the dialog has no call of its own for fitting to
    // width.
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->fitToWidth();
    dialog.resize(900, 1000);
    dialog.exec();
}
