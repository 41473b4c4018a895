#pragma once
// The progress window of the PDF export, and the windows of the export behind PdfOberflaeche.
#include "output/PdfExport.h"

#include <QDialog>

class QLabel;

class TPDFvorbereitenForm : public QDialog {
public:
    explicit TPDFvorbereitenForm(QWidget* parent = nullptr);
    QLabel* ZeileLabel = nullptr;
};

// the one instance (created at its first use)
TPDFvorbereitenForm& PDFvorbereitenForm();

// the windows the viewer's PDF button uses: the installed ones (tests), else the real windows
PdfOberflaeche& pdfOberflaeche();
void pdfOberflaecheSetzen(PdfOberflaeche* ui);  // nullptr restores the windows
