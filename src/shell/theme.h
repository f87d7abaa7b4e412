#pragma once

class QApplication;

// The program's one look: a dark scheme whatever the system's mode, and the
// one locale en_US.
void applyDarkTheme(QApplication& app);
