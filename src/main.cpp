#include "lib/host.h"

int main(int argc, char** argv) { run_app(argc, argv, ORVELLO_AUTOMATION_ALLOWED != 0); }
