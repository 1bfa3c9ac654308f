// Entry point; the engine helper replaces this with the real frame loop.
int main() { return 0; }
