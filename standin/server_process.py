"""The stand-in server as a child process on a free loopback port, for the Python checks."""

import os
import subprocess
import sys
import tempfile


class ServerProcess:
    """Starts server.py with a fresh state folder and `extra_args`; stop() ends it and removes the folder."""

    def __init__(self, *extra_args):
        self.state = tempfile.TemporaryDirectory()
        server = os.path.join(os.path.dirname(os.path.abspath(__file__)), "server.py")
        self.process = subprocess.Popen(
            [sys.executable, server, "--port", "0", "--state-dir", self.state.name, *extra_args],
            stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[1])

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.process.stdout.close()
        self.state.cleanup()
