#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// What independent readers made of a PDF document.
struct PdfReading {
    QString text; // pdftotext
    QImage page1; // pdftoppm at 72 dpi: one pixel per point
};

// Checks the file frame of a document our writer made (header, every cross-reference offset
// pointing at "N 0 obj", each stream's /Length, startxref, %%EOF) and has qpdf --check,
// pdftotext and pdftoppm read it; any complaint, and any missing reader, fails the test.
PdfReading checkPdf(const QByteArray& pdf);
