#pragma once

#include "inspector/ColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

// The floating style inspector: three tabs of line weights, colours, opacities and drawing
// options for every plotted element. It keeps nothing of its own: each control shows one style
// field or display option of the model, each user edit is written back at once (and, but for
// the bisector switch and the dash choices, the plot is redrawn), and every control is loaded
// from the model again whenever the window becomes active. Its close box only hides it.
class Inspector : public QWidget {
    Q_OBJECT
public:
    // The one inspector, created (and shown) when there is none; a hidden one is returned as is.
    static Inspector* instance();
    // The inspector if it exists, shown or hidden, or nullptr; creates nothing.
    static Inspector* existing();

    // Controls, looked up by name.
    QTabWidget* TabPanel1() const { return control<QTabWidget>("TabPanel1"); }
    QGroupBox* GroupBox5() const { return control<QGroupBox>("GroupBox5"); }
    QLabel* Label6() const { return control<QLabel>("Label6"); }
    QLineEdit* TextField10() const { return control<QLineEdit>("TextField10"); }
    ColorSwatch* Rectangle1() const { return control<ColorSwatch>("Rectangle1"); }
    QLabel* Label31() const { return control<QLabel>("Label31"); }
    ColorSwatch* Rectangle15() const { return control<ColorSwatch>("Rectangle15"); }
    QLineEdit* TextField23() const { return control<QLineEdit>("TextField23"); }
    QLineEdit* TextField24() const { return control<QLineEdit>("TextField24"); }
    QGroupBox* GroupBox8() const { return control<QGroupBox>("GroupBox8"); }
    QLabel* Label21() const { return control<QLabel>("Label21"); }
    QLineEdit* TextField19() const { return control<QLineEdit>("TextField19"); }
    QLabel* Label22() const { return control<QLabel>("Label22"); }
    ColorSwatch* Rectangle10() const { return control<ColorSwatch>("Rectangle10"); }
    QLabel* Label23() const { return control<QLabel>("Label23"); }
    QLineEdit* TextField20() const { return control<QLineEdit>("TextField20"); }
    QGroupBox* GroupBox12() const { return control<QGroupBox>("GroupBox12"); }
    QLabel* Label28() const { return control<QLabel>("Label28"); }
    QLabel* Label29() const { return control<QLabel>("Label29"); }
    ColorSwatch* Rectangle13() const { return control<ColorSwatch>("Rectangle13"); }
    QLineEdit* TextField22() const { return control<QLineEdit>("TextField22"); }
    QLabel* Label24() const { return control<QLabel>("Label24"); }
    QLineEdit* TextField21() const { return control<QLineEdit>("TextField21"); }
    QGroupBox* GroupBox7() const { return control<QGroupBox>("GroupBox7"); }
    QLabel* Label18() const { return control<QLabel>("Label18"); }
    ColorSwatch* Rectangle8() const { return control<ColorSwatch>("Rectangle8"); }
    QLabel* Label19() const { return control<QLabel>("Label19"); }
    ColorSwatch* Rectangle9() const { return control<ColorSwatch>("Rectangle9"); }
    QLabel* Label20() const { return control<QLabel>("Label20"); }
    QCheckBox* CheckBox5() const { return control<QCheckBox>("CheckBox5"); }
    QComboBox* PopupMenu2() const { return control<QComboBox>("PopupMenu2"); }
    QComboBox* PopupMenu3() const { return control<QComboBox>("PopupMenu3"); }
    QComboBox* PopupMenu4() const { return control<QComboBox>("PopupMenu4"); }
    ColorSwatch* Rectangle14() const { return control<ColorSwatch>("Rectangle14"); }
    QLabel* Label30() const { return control<QLabel>("Label30"); }
    QLabel* Label32() const { return control<QLabel>("Label32"); }
    QLabel* Label7() const { return control<QLabel>("Label7"); }
    QLabel* Label41() const { return control<QLabel>("Label41"); }
    QGroupBox* GroupBox13() const { return control<QGroupBox>("GroupBox13"); }
    QLabel* Label42() const { return control<QLabel>("Label42"); }
    QLineEdit* TextField25() const { return control<QLineEdit>("TextField25"); }
    ColorSwatch* Rectangle16() const { return control<ColorSwatch>("Rectangle16"); }
    QLabel* Label43() const { return control<QLabel>("Label43"); }
    ColorSwatch* Rectangle17() const { return control<ColorSwatch>("Rectangle17"); }
    QLineEdit* TextField26() const { return control<QLineEdit>("TextField26"); }
    QLineEdit* TextField27() const { return control<QLineEdit>("TextField27"); }
    QGroupBox* GroupBox14() const { return control<QGroupBox>("GroupBox14"); }
    QLabel* Label44() const { return control<QLabel>("Label44"); }
    QLineEdit* TextField28() const { return control<QLineEdit>("TextField28"); }
    ColorSwatch* Rectangle18() const { return control<ColorSwatch>("Rectangle18"); }
    ColorSwatch* Rectangle19() const { return control<ColorSwatch>("Rectangle19"); }
    QLineEdit* TextField29() const { return control<QLineEdit>("TextField29"); }
    QLineEdit* TextField30() const { return control<QLineEdit>("TextField30"); }
    QCheckBox* CheckBox1() const { return control<QCheckBox>("CheckBox1"); }
    QGroupBox* GroupBox9() const { return control<QGroupBox>("GroupBox9"); }
    QLabel* Label45() const { return control<QLabel>("Label45"); }
    QLineEdit* TextField31() const { return control<QLineEdit>("TextField31"); }
    QLabel* Label8() const { return control<QLabel>("Label8"); }
    ColorSwatch* Rectangle2() const { return control<ColorSwatch>("Rectangle2"); }
    QComboBox* PopupMenu5() const { return control<QComboBox>("PopupMenu5"); }
    QGroupBox* GroupBox1() const { return control<QGroupBox>("GroupBox1"); }
    QLineEdit* TextField14() const { return control<QLineEdit>("TextField14"); }
    QLabel* Label1() const { return control<QLabel>("Label1"); }
    QRadioButton* RadioButton2() const { return control<QRadioButton>("RadioButton2"); }
    QRadioButton* RadioButton1() const { return control<QRadioButton>("RadioButton1"); }
    QLabel* Label46() const { return control<QLabel>("Label46"); }
    QLabel* Label47() const { return control<QLabel>("Label47"); }
    QGroupBox* GroupBox6() const { return control<QGroupBox>("GroupBox6"); }
    QLabel* Label25() const { return control<QLabel>("Label25"); }
    QLineEdit* TextField11() const { return control<QLineEdit>("TextField11"); }
    ColorSwatch* Rectangle20() const { return control<ColorSwatch>("Rectangle20"); }
    QLabel* Label48() const { return control<QLabel>("Label48"); }
    ColorSwatch* Rectangle21() const { return control<ColorSwatch>("Rectangle21"); }
    QLineEdit* TextField32() const { return control<QLineEdit>("TextField32"); }
    QLineEdit* TextField33() const { return control<QLineEdit>("TextField33"); }
    QLabel* Label33() const { return control<QLabel>("Label33"); }

    // Control event handlers. Each text handler runs on every edit the user makes (a keystroke,
    // a paste, a deletion) and stores the number the text then starts with.
    void TextField10_TextChange(QLineEdit* field);
    void Rectangle1_MouseUp(ColorSwatch* swatch, int x, int y);
    void Rectangle15_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField23_TextChange(QLineEdit* field);
    void TextField24_TextChange(QLineEdit* field);
    void TextField19_TextChange(QLineEdit* field);
    void Rectangle10_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField20_TextChange(QLineEdit* field);
    void Rectangle13_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField22_TextChange(QLineEdit* field);
    void TextField21_TextChange(QLineEdit* field);
    void Rectangle8_MouseUp(ColorSwatch* swatch, int x, int y);
    void Rectangle9_MouseUp(ColorSwatch* swatch, int x, int y);
    void CheckBox5_Action(QCheckBox* box);
    void PopupMenu2_Change(QComboBox* menu);
    void PopupMenu3_Change(QComboBox* menu);
    void PopupMenu4_Change(QComboBox* menu);
    void Rectangle14_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField25_TextChange(QLineEdit* field);
    void Rectangle16_MouseUp(ColorSwatch* swatch, int x, int y);
    void Rectangle17_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField26_TextChange(QLineEdit* field);
    void TextField27_TextChange(QLineEdit* field);
    void TextField28_TextChange(QLineEdit* field);
    void Rectangle18_MouseUp(ColorSwatch* swatch, int x, int y);
    void Rectangle19_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField29_TextChange(QLineEdit* field);
    void TextField30_TextChange(QLineEdit* field);
    void CheckBox1_Action();
    void TextField31_TextChange(QLineEdit* field);
    void Rectangle2_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField14_TextChange(QLineEdit* field);
    void RadioButton2_Action(QRadioButton* button);
    void RadioButton1_Action(QRadioButton* button);
    void TextField11_TextChange(QLineEdit* field);
    void Rectangle20_MouseUp(ColorSwatch* swatch, int x, int y);
    void Rectangle21_MouseUp(ColorSwatch* swatch, int x, int y);
    void TextField32_TextChange(QLineEdit* field);
    void TextField33_TextChange(QLineEdit* field);
    // Shared by all fourteen swatches: the raised look at creation, the sunken look on a press.
    void Rectangle_Open(ColorSwatch* swatch);
    bool Rectangle_MouseDown(ColorSwatch* swatch, int x, int y);

    // Hides the window and clears the Windows > Inspector mark; returns true (keep the window)
    // unless the application is quitting.
    bool Event_CancelClose(bool appQuitting);
    // Loads every control from the model; writes nothing back.
    void Event_Activate();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Inspector();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    template <typename T> T* control(const char* name) const {
        return findChild<T*>(QLatin1String(name));
    }
};
