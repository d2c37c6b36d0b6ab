// Built only by the layer test: a library above the platform layer that
// reaches for a Qt header must not find it.
#include <QWidget>

int QtProbe() { return sizeof(QWidget) > 0 ? 1 : 0; }
