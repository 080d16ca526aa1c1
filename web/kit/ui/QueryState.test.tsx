import { QueryClientProvider, useQuery } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { withI18n } from "../../testing/i18n";
import { createTestQueryClient } from "../../testing/queryClient";
import { QueryState } from "./QueryState";


function List({ fetchItems }: { fetchItems: () => Promise<string[]> }) {
  const query = useQuery({ queryKey: ["items"], queryFn: fetchItems });
  return (
    <QueryState query={query} loading={<p>Loading</p>} empty={<p>Nothing</p>} isEmpty={(items) => items.length === 0}>
      {(items) => <p>{items.join(", ")}</p>}
    </QueryState>
  );
}

function renderList(fetchItems: () => Promise<string[]>) {
  const client = createTestQueryClient();
  const { wrapper: I18n } = withI18n();
  render(
    <QueryClientProvider client={client}>
      <I18n>
        <List fetchItems={fetchItems} />
      </I18n>
    </QueryClientProvider>,
  );
  return client;
}

/** A fetch that fails `failures` times and then answers `items`. */
function flaky(failures: number, items: string[]) {
  let calls = 0;
  const fetchItems = async () => {
    calls += 1;
    if (calls <= failures) throw new Error("offline");
    return items;
  };
  return { fetchItems, calls: () => calls };
}

describe("QueryState", () => {
  it("shows loading through the retries, then the data", async () => {
    const source = flaky(2, ["a", "b"]);
    renderList(source.fetchItems);
    expect(screen.getByText("Loading")).toBeTruthy();
    expect(await screen.findByText("a, b")).toBeTruthy();
    expect(source.calls()).toBe(3);
  });

  it("shows the load error once the retries are spent, and fetches again on retry", async () => {
    const source = flaky(3, ["a"]);
    renderList(source.fetchItems);
    await screen.findByText("Не вдалося завантажити дані");
    expect(screen.getByText("Перевірте з'єднання з інтернетом і спробуйте ще раз.")).toBeTruthy();
    expect(source.calls()).toBe(3);
    await userEvent.click(screen.getByRole("button", { name: "Спробувати ще раз" }));
    expect(await screen.findByText("a")).toBeTruthy();
    expect(source.calls()).toBe(4);
  });

  it("shows the empty node for empty data", async () => {
    renderList(async () => []);
    expect(await screen.findByText("Nothing")).toBeTruthy();
  });

  it("replaces shown data with the error when a refetch fails for good", async () => {
    let fail = false;
    const client = renderList(async () => {
      if (fail) throw new Error("offline");
      return ["kept"];
    });
    await screen.findByText("kept");
    fail = true;
    void client.refetchQueries({ queryKey: ["items"] });
    expect(screen.getByText("kept")).toBeTruthy();
    expect(await screen.findByText("Не вдалося завантажити дані")).toBeTruthy();
  });
});
