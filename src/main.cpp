// Starts vako on the desktop. The SDL backend and the game arrive with the engine work.
int main() { return 0; }
