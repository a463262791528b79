#pragma once
// Where report pages are drawn. Coordinates are logical units of 1/256 inch
// from the paper's top-left corner; a text is placed by its top-left corner
// and has an opaque background in the current brush colour. A filled box
// excludes its right and bottom edge; a line excludes its end point.
//
// TQtCanvas draws through a QPainter (printer, PDF, image or preview widget);
// TCountingCanvas only counts, for page counts; TRecordingCanvas keeps every
// operation, for tests and for holding back a step until it is known to fit.
#include "report/text_measurer.h"

#include <QColor>
#include <QString>

#include <vector>

class QPainter;

inline constexpr QRgb ReportWhite = 0xFFFFFF;

class TCanvasPort {
public:
    virtual ~TCanvasPort() = default;
    virtual void SetFont(const TTextKind& kind) = 0;
    virtual void SetBrush(QRgb colour) = 0;
    virtual void Text(int x, int y, const QString& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Fill(int x1, int y1, int x2, int y2) = 0; // in the brush colour
};

class TQtCanvas final : public TCanvasPort {
public:
    // The painter must already map logical units onto its device.
    explicit TQtCanvas(QPainter& painter);
    void SetFont(const TTextKind& kind) override;
    void SetBrush(QRgb colour) override;
    void Text(int x, int y, const QString& text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Fill(int x1, int y1, int x2, int y2) override;

private:
    QPainter& Painter_;
    TTextKind Kind_;
    QRgb Brush_ = ReportWhite;
};

class TCountingCanvas final : public TCanvasPort {
public:
    void SetFont(const TTextKind&) override {}
    void SetBrush(QRgb) override {}
    void Text(int, int, const QString&) override { ++Texts; }
    void Line(int, int, int, int) override { ++Lines; }
    void Fill(int, int, int, int) override { ++Fills; }
    long Texts = 0;
    long Lines = 0;
    long Fills = 0;
};

struct TCanvasOp {
    enum class Kind { Font, Brush, Text, Line, Fill };
    Kind What = Kind::Text;
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    QString Str;
    TTextKind Font; // Font, and the font of a Text
    QRgb Colour = ReportWhite; // Brush, and the background of a Text or Fill
    bool operator==(const TCanvasOp&) const = default;
};

class TRecordingCanvas final : public TCanvasPort {
public:
    void SetFont(const TTextKind& kind) override;
    void SetBrush(QRgb colour) override;
    void Text(int x, int y, const QString& text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Fill(int x1, int y1, int x2, int y2) override;

    // Draws everything recorded onto another canvas.
    void Replay(TCanvasPort& target) const;
    void Clear();
    // True when a text, line or box was drawn (not only font or brush set).
    bool HasInk() const { return Ink_; }
    // The lowest point drawn: bottom of a text cell, end of a line or box.
    int Bottom() const { return Bottom_; }

    const std::vector<TCanvasOp>& Ops() const { return Ops_; }

private:
    // A line or a box from x1,y1 to x2,y2 in the given colour.
    void Shape(TCanvasOp::Kind what, int x1, int y1, int x2, int y2, QRgb colour);
    // Records an op that puts ink on the page down to bottom.
    void Ink(TCanvasOp op, int bottom);

    std::vector<TCanvasOp> Ops_;
    TTextKind Kind_;
    QRgb Brush_ = ReportWhite;
    bool Ink_ = false;
    int Bottom_ = 0;
};
