#pragma once
#include "app/low/lower.h"
