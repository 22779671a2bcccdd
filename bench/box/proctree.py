#!/usr/bin/python3
"""What a process and everything below it use, read from /proc, for the box's run script.

  proctree.py cpu PID      processor ticks (utime + stime) of the tree, plus its ended, waited-for children
  proctree.py memory PID   "PSS_KB RSS_KB" of the tree (PSS 0 where smaps_rollup is unreadable)
  proctree.py engines PID  how many page-engine processes (command name WebKit...) run below PID
  proctree.py below PID    the ids of the processes below PID, one a line
"""

import os
import sys


def stat_fields(pid):
    """The fields after the command name, and the command name, of /proc/PID/stat."""
    with open(f"/proc/{pid}/stat") as file:
        line = file.read()
    name = line[line.index("(") + 1:line.rindex(")")]
    return line[line.rindex(")") + 2:].split(), name


def processes():
    """{pid: (parent, name, fields)} of every process still readable."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                fields, name = stat_fields(entry)
            except (OSError, ValueError):
                continue
            found[int(entry)] = (int(fields[1]), name, fields)
    return found


def tree(root):
    """The root and its descendants, each with its name and stat fields."""
    table = processes()
    members = {pid: table[pid] for pid in table if pid == root}
    grew = True
    while grew:
        grew = False
        for pid, info in table.items():
            if pid not in members and info[0] in members:
                members[pid] = info
                grew = True
    return members


def cpu(root):
    # Counted from the field after the name: utime (field 14 of the line) is index 11, then stime, cutime, cstime.
    total = 0
    for pid, (_, _, fields) in tree(root).items():
        total += int(fields[11]) + int(fields[12])
        if pid == root:
            total += int(fields[13]) + int(fields[14])
    return str(total)


def memory(root):
    pss = rss = 0
    for pid in tree(root):
        try:
            with open(f"/proc/{pid}/status") as file:
                rss += next(int(line.split()[1]) for line in file if line.startswith("VmRSS:"))
            with open(f"/proc/{pid}/smaps_rollup") as file:
                pss += next(int(line.split()[1]) for line in file if line.startswith("Pss:"))
        except (OSError, StopIteration):
            continue
    return f"{pss} {rss}"


def engines(root):
    return str(sum(1 for pid, (_, name, _) in tree(root).items() if pid != root and name.startswith("WebKit")))


def below(root):
    return "\n".join(str(pid) for pid in tree(root) if pid != root)


if __name__ == "__main__":
    commands = {"cpu": cpu, "memory": memory, "engines": engines, "below": below}
    if len(sys.argv) != 3 or sys.argv[1] not in commands or not sys.argv[2].isdigit():
        sys.exit(__doc__)
    print(commands[sys.argv[1]](int(sys.argv[2])))
