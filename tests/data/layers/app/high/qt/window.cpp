#include "app/high/upper.h"
#include "app/low/other.h"
#include "boardlib/x.h"
