/*
 * Constructs the application object and runs it until Run returns.
 */
#include "shell/ClippingApp.h"

int main() {
  TClippingApp app("Zettlbox");
  app.Run();
  return 0;
}
