#pragma once
#include "app/high/upper.h"  // against the order
#include "app/low/other.h"
