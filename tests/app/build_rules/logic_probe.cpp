// A logic file of the program. Built by the build-rule tests only: once as it is, once with a Qt
// include, which the logic library's include path does not reach.
#include "app/base/session.h"

#ifdef QUORVEX_PROBE_INCLUDES_QT
#include <QObject>
#endif

int QuorvexLogicProbe() { return 0; }
