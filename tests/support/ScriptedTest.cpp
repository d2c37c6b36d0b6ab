#include "support/ScriptedTest.h"
