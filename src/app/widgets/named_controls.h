#pragma once
#include <QStringList>

class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace furloom::app {

// Controls made with the object names the window's parts and tests find them by.
QSpinBox* namedSpinBox(QWidget* parent, const char* name, int min, int max, int value);
QComboBox* namedComboBox(QWidget* parent, const char* name, const QStringList& items, int current);
QRadioButton* namedRadioButton(QWidget* parent, const char* name, const QString& text, bool checked);
QPushButton* namedPushButton(QWidget* parent, const char* name, const QString& text);

}  // namespace furloom::app
